// Linked into the game only in the address-sanitizer build (MG_SANITIZE): libraries the game opens at run time
// stay loaded until the process ends. Mesa's software GL driver (and others the window loads) is closed when the
// window goes, and what it never freed would then be reported by the leak check at exit with frames in an
// unknown module, which no suppression can name. Kept loaded, such reports name their library, and
// lsan.supp can suppress system libraries by name (and nothing else).
#include <dlfcn.h>

extern "C" int dlclose(void*) { return 0; }
