# The road-object id table: content/RoadObjectIds.json is the one definition of the ids that the
# level placements, the templates, the level builder, content-check, the tests and the level
# generator share. At configure time it becomes game/data/RoadObjectIds.h in the build tree.

set(TIPTOE_ROAD_OBJECT_IDS_JSON ${PROJECT_SOURCE_DIR}/content/RoadObjectIds.json)
set(TIPTOE_GENERATED_INCLUDE_DIR ${CMAKE_BINARY_DIR}/include)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TIPTOE_ROAD_OBJECT_IDS_JSON})

file(READ ${TIPTOE_ROAD_OBJECT_IDS_JSON} _ids_json)
string(JSON _count LENGTH "${_ids_json}")
math(EXPR _last "${_count} - 1")
set(_constants "")
set(_kinds "")
foreach(_i RANGE ${_last})
  string(JSON _name GET "${_ids_json}" ${_i} name)
  string(JSON _id GET "${_ids_json}" ${_i} id)
  string(JSON _template GET "${_ids_json}" ${_i} template)
  string(JSON _object GET "${_ids_json}" ${_i} object)
  string(JSON _mechanic GET "${_ids_json}" ${_i} mechanic)
  if(_template)
    set(_template true)
  else()
    set(_template false)
  endif()
  string(APPEND _constants "  /// ${_object}\n  static constexpr int32_t k${_name} = ${_id};\n")
  string(APPEND _kinds "    RoadObjectKind{${_id}, \"${_name}\", ${_template}, \"${_mechanic}\"},\n")
endforeach()

set(_header [=[
#pragma once
// Generated from content/RoadObjectIds.json when the build is configured: edit the table there.

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

/// The id a placement names and a road-object template carries.
struct RoadObjectId {
@_constants@};

struct RoadObjectKind {
  int32_t id;
  std::string_view name;
  bool hasTemplate;  ///< false for the screen covers, which the interface holds
  std::string_view mechanic;  ///< what shows in play when it acts; empty for passive objects
};

inline constexpr std::array<RoadObjectKind, @_count@> kRoadObjectKinds{
@_kinds@};

}  // namespace game
]=])
file(CONFIGURE OUTPUT ${TIPTOE_GENERATED_INCLUDE_DIR}/game/data/RoadObjectIds.h CONTENT "${_header}" @ONLY)
