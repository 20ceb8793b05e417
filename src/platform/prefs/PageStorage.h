#pragma once
// In a browser page the data folder is a copy in memory of what the browser keeps (IndexedDB):
// the page writes it back when told that it changed. Elsewhere the folder is the disk, and this
// does nothing.

namespace rodovia {

// Any thread; the page is told on its own thread, without waiting.
void dataFolderChanged();

}  // namespace rodovia
