#pragma once
// The recoveries armed around risky operations, each the body of the catch block that arms it.
#include "core/context.h"
#include "core/next.h"

namespace core {

inline constexpr const char* kAdapterRefused = "< Doodlux can't use Display Adapter! >";

// A file could not be opened, read or written: the replay stops and the status line says so.
Next FileErrorHandler(Context& c);
// The existence test of a drawing file failed: it counts as missing.
void ExistenceHandler(Context& c);
// The graphics mode could not be set: the program ends with the adapter message.
Next AdapterErrorHandler(Context& c);

}  // namespace core
