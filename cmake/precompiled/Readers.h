#pragma once
// The libraries' standard headers and the JSON library, for the libraries where most files read
// or write JSON (the content and the save, the services' records, the road objects' fields)
// and for the fuzz targets' readers. Parsed once into a precompiled header, as Libraries.h is.

#include "cmake/precompiled/Libraries.h"

#include <nlohmann/json.hpp>
