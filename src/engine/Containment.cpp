/*
 * Turns a caught exception into one error line in the log. reportFailure has describe() rethrow it
 * to learn its kind and message, then adds the object's path and the operation. A second failure
 * on the way is caught too, since leaving a noexcept function would end the program.
 */
#include "engine/Containment.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <typeinfo>

#include <fmt/format.h>

#include "host/Errors.h"

namespace rodovia {
namespace {

std::string demangled(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence free as the deleter; if it fails, the
  // raw name is used.
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

struct Described {
  std::string kind;
  std::string message;
};

Described describe(std::exception_ptr failure) {
  try {
    // The stored exception shows its type only when rethrown. The std::exception handler follows
    // the specific ones, as it would otherwise take std::bad_alloc first.
    std::rethrow_exception(failure);
  } catch (const MissingReference& e) {
    return {"MissingReference", e.what()};
  } catch (const IndexOutOfRange& e) {
    return {"IndexOutOfRange", e.what()};
  } catch (const std::bad_alloc& e) {
    return {"std::bad_alloc", "out of memory"};
  } catch (const std::exception& e) {
    return {demangled(typeid(e)), e.what()};
  } catch (...) {
    return {"unknown exception", "an exception that is not a std::exception"};
  }
}

}  // namespace

void reportFailure(Log& log, SceneObject target, std::string_view component,
                   std::string_view operation, std::exception_ptr failure) noexcept {
  try {
    const Described d = describe(failure);
    // The failed operation may have destroyed its own object, so the path is asked only of a
    // living one.
    const std::string where = target.alive() ? target.path() : std::string("<destroyed object>");
    log.error(fmt::format("{}: {}.{}: {}: {}", where, component, operation, d.kind, d.message));
  } catch (...) {
    // Out of memory while reporting: say what we can without allocating.
    try {
      log.error("an operation failed and the failure could not be described");
    } catch (...) {
    }
  }
}

}  // namespace rodovia
