// The program that makes the test binaries' precompiled header; it tests nothing.
int main() { return 0; }
