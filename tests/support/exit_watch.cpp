// Preloaded into the real program, this library watches for Qt objects destroyed by exit
// handlers. When Qt's X11 layer loses its display it calls exit() from inside the event loop,
// and the exit handlers then run the destructors of statics, while Qt is half gone. From
// that call on, when the program's own code destroys a Qt object of a kind it derives from
// or keeps by value, the library says so and aborts the process. Qt destroying its own
// objects is no concern of the program and goes through unchanged, as does everything
// before exit().

#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<bool> exiting{false};

template <class Function>
Function* next(const char* name) {
    auto* const function = reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
    if (!function) {
        const char message[] = "exit watch: a watched function is missing\n";
        (void)!write(STDERR_FILENO, message, sizeof message - 1);
        _exit(70);
    }
    return function;
}

// Whether the code at `address` belongs to the program itself, not to a library.
bool inProgram(void* address) {
    static void* const program = dlopen(nullptr, RTLD_NOW);
    Dl_info info;
    link_map* object = nullptr;
    return dladdr1(address, &info, reinterpret_cast<void**>(&object), RTLD_DL_LINKMAP) != 0 &&
           object == program;
}

void check(void* caller, const char* kind) {
    if (!exiting.load() || !inProgram(caller)) return;
    const char* const lines[] = {"ERROR: exit watch: the program destroyed a ", kind,
                                 " from an exit handler\n"};
    for (const char* line : lines) (void)!write(STDERR_FILENO, line, std::strlen(line));
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
    std::abort();
}

using Destructor = void(void*);

}  // namespace

extern "C" {

[[noreturn]] void exit(int status) noexcept {
    static auto* const real = next<void(int)>("exit");
    exiting = true;
    real(status);
    __builtin_unreachable();
}

// The destructors, by their mangled names, that the program's code calls: base-object
// destructors (D2) for the classes it derives from, complete-object destructors (D1) for
// the values it keeps.
#define KORVA_WATCH(symbol, kind)                            \
    void symbol(void* self) {                                \
        static auto* const real = next<Destructor>(#symbol); \
        check(__builtin_return_address(0), kind);            \
        real(self);                                          \
    }

KORVA_WATCH(_ZN7QObjectD2Ev, "QObject")
KORVA_WATCH(_ZN7QWidgetD2Ev, "QWidget")
KORVA_WATCH(_ZN12QApplicationD2Ev, "QApplication")
KORVA_WATCH(_ZN6QImageD1Ev, "QImage")
KORVA_WATCH(_ZN7QPixmapD1Ev, "QPixmap")
KORVA_WATCH(_ZN5QIconD1Ev, "QIcon")
KORVA_WATCH(_ZN5QFontD1Ev, "QFont")
KORVA_WATCH(_ZN8QPainterD1Ev, "QPainter")

#undef KORVA_WATCH

}  // extern "C"
