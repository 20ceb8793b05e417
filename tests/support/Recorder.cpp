/*
 * Turns the hooks and operations of a component into log lines that a test can compare. describe()
 * offers the fields to scenes and the operations to bindings, and every line goes through note().
 */
#include "support/Recorder.h"

#include <fmt/format.h>

#include "engine/Runtime.h"
#include "host/Log.h"

namespace rodovia::test {

void Recorder::describe(Describer<Recorder>& d) {
  d.field("label", &Recorder::label);
  d.field("listenTo", &Recorder::listenTo);
  d.operation("Poke", &Recorder::Poke);
  d.operation("Say", &Recorder::Say);
  d.operation("Enable", &Recorder::Enable);
}

void Recorder::onCreate() {
  note("onCreate");
  if (listenTo.isSet()) listenTo->addListener(*this, "Poke", [this] { Poke(); });
}

void Recorder::Enable() {
  // Noted before the change, so this line precedes any that enabling brings about.
  note("Enable");
  setEnabled(true);
}

void Recorder::note(std::string_view what) {
  // Tests host their scenes in a Runtime, which is also the services.
  const auto& runtime = dynamic_cast<const Runtime&>(services());
  const std::string who = label.empty() ? object().path() : label;
  // While no frame has finished the count is 0 and the line says @1.
  log().info(fmt::format("{} {} @{}", who, what, runtime.frameCount() + 1));
}

}  // namespace rodovia::test
