// The second anchor of the page's start-up benchmark: the first anchor's own
// form and start-up script (Straight.html), the script run by the main of a
// module that does nothing else, loaded by emscripten's own loader. What it
// adds to Straight.html is what any program built this way pays before a line
// of its own has run: the loader's script and the module fetched, the module
// compiled and instantiated, the run-time started.
#include <emscripten.h>

// The page's start-up script, a function of the page.
EM_JS(void, straight_start_up, (void), { straightStartUp(); })

int main(void) {
    straight_start_up();
    return 0;
}
