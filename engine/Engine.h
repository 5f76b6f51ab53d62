// The document model: parameter sets, their lists, presets and the container.
#pragma once

#include "engine/FileContainer.h"
#include "engine/ParameterSet.h"
#include "engine/ParameterSetList.h"
#include "engine/SetsMerge.h"
