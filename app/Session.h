#pragma once
// The three ways to run the client: the scripted session, the interactive terminal and the load check.
#include "Options.h"

namespace app {

// Each returns the process exit status: 0 when every step succeeded.
int runScripted(const Options& options);
int runInteractive(const Options& options);
int runLoad(const Options& options, const char* self);

}  // namespace app
