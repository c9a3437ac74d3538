/*
 * Holds back a line equal to the open run's and only counts it; a different line, or the end of
 * the run, writes that count first.
 */
#include "platform/FoldedLogStream.h"

#include <ostream>

namespace platform {

void FoldedLogStream::Write(std::string_view line) {
  if (runOpen_ && line == runLine_) {
    ++repeats_;
    return;
  }
  EndRun();
  runLine_ = line;
  runOpen_ = true;
  *stream_ << line << '\n';
}

void FoldedLogStream::EndRun() {
  if (repeats_ > 0) {
    *stream_ << "(the line above repeated " << repeats_ << (repeats_ == 1 ? " more time)" : " more times)") << '\n';
  }
  repeats_ = 0;
  runOpen_ = false;
}

}  // namespace platform
