#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace platform {

// Writes log lines to a stream, a run of identical lines only once: the first line as it comes,
// and when the run ends one line that counts the repeats. A line written every frame (the consent
// gate's, say) would otherwise flood the terminal with sixty lines a second.
class FoldedLogStream {
 public:
  explicit FoldedLogStream(std::ostream& stream) : stream_(&stream) {}
  FoldedLogStream(const FoldedLogStream&) = delete;
  FoldedLogStream& operator=(const FoldedLogStream&) = delete;
  // A run still open is counted before the stream is left.
  ~FoldedLogStream() { EndRun(); }

  void Write(std::string_view line);
  // Counts the run still open now, so that what is written to the stream next comes after it.
  void EndRun();

 private:

  std::ostream* stream_;
  std::string runLine_;
  // Lines of the current run after its first; the run is open while its first has been written.
  std::size_t repeats_ = 0;
  bool runOpen_ = false;
};

}  // namespace platform
