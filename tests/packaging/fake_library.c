/* A library that no program needs: copied under the names of the libraries a
 * program does need, into the folder it is started from, to see whether the
 * loader takes it from there. */
int fake_library_loaded(void) { return 1; }
