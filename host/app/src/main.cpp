/*
 * Prepares the heap before kvhostMain runs, then passes its exit status to the shell.
 */
#include "app/Session.h"
#include "win/Memory.h"

int main(int argc, char** argv) {
  kvwin::prepareHeap();
  return kvapp::kvhostMain(argc, argv);
}
