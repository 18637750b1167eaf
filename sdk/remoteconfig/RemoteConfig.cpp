/*
 * Gives a fetch status as lower-case text; a value outside the enumeration comes out as "unknown".
 */
#include "sdk/remoteconfig/RemoteConfig.h"

namespace sdk {

const char* FetchStatusName(FetchStatus status) {
  switch (status) {
    case FetchStatus::Success: return "success";
    case FetchStatus::Failure: return "failure";
    case FetchStatus::Pending: return "pending";
  }
  return "unknown";
}

}  // namespace sdk
