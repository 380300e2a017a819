// The main of each program of the suite (kv_program in CMake): the host runs its application
// object.
#include "app/Program.h"
#include "win/Memory.h"

int main(int argc, char** argv) {
  kvwin::prepareHeap();
  return kvapp::programMain(argc, argv);
}
