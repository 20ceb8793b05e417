#include "host/FileCopy.h"

namespace rodovia {

void CopyJob::finish(CopyOutcome outcome) {
  if (finished_.exchange(true)) return;
  outcome_ = std::move(outcome);
  done_.finish();  // publishes outcome_ to the game's thread
}

const std::string& FileCopy::error() const {
  static const std::string kNone;
  return isDone() ? job_->outcome().error : kNone;
}

}  // namespace rodovia
