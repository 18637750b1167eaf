/* A library whose stand-in is pointed at a file that does not exist. */
int missing_answer(void) { return 42; }
