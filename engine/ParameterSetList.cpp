/*
 * Formats the index error's message once, so what() only returns it.
 */
#include "engine/ParameterSetList.h"

namespace corvane {

EListError::EListError(int index)
    : FIndex(index), FMessage("List index out of bounds (" + std::to_string(index) + ")") {}

}  // namespace corvane
