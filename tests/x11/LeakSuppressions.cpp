// The desktop's message bus library, which SDL's X11 video opens, keeps a
// buffer it never frees; the leak check would blame each test that opens a
// window for it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
