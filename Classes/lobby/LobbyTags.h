#pragma once
// The lobby's tags and z-orders live in the registry (Tags.h).
#include "CoreTags.h"
