#pragma once
// What a test program does after its last test and before its application object goes: objects that
// tests handed to deleteLater() (a REST transport's network manager among them, whose own thread would
// otherwise outlive the application and wake up while the process is tearing down) are deleted now,
// while Qt is still whole.
namespace test_exit {

// Runs the deferred deletions until none is left (a deletion may defer another).
void runDeferredDeletions();

}  // namespace test_exit
