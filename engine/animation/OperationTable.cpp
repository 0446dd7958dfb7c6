/*
 * Gives a type's readable name through the C++ ABI's demangler where that header exists, and the
 * raw name otherwise.
 */
#include "engine/animation/OperationTable.h"

#include <cstdlib>
#include <memory>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define POSEWISE_HAS_DEMANGLER 1
#endif

namespace pw {

std::string demangledTypeName(const std::type_info& type) {
#ifdef POSEWISE_HAS_DEMANGLER
    int status = 0;
    // The demangler allocates its result with malloc, so free must release it.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && name) return name.get();
#endif
    return type.name();
}

} // namespace pw
