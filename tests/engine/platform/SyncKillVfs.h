#pragma once
// For kill tests: makes SQLite's default file layer kill this process (SIGKILL) at its Nth sync
// (fsync of a database, log or journal file), so a test can end a child at every sync point of an
// open or a save. Only for forked children: it changes the process's SQLite set-up for good.
namespace sl::test {

// Registers the layer as SQLite's default; the `syncToDieAt`th sync from now kills the process.
void killAtSync(int syncToDieAt);
// Syncs seen since killAtSync (for finding how many sync points an operation has).
int syncsSeen();

}  // namespace sl::test
