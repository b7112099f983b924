// The tarnwick program's entry.
int main(int argc, char** argv) { return 0; }
