#pragma once

namespace platform::web {

// From now on, each file the game replaces is written through from the page's memory to the
// browser's database, where the data directory is kept between visits; a save counts as done
// once that write has finished (the page's script keeps the count).
void WriteReplacedFilesThrough();

}  // namespace platform::web
