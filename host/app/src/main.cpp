#include "app/Session.h"

int main(int argc, char** argv) { return kvapp::kvhostMain(argc, argv); }
