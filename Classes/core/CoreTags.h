#pragma once
// The core's tags and z-orders live in the registry (Tags.h).
#include "Tags.h"
