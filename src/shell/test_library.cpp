/*
 * Loads a shared library and fills its callback slots so that its reads and writes reach one
 * TestPipe. The callbacks carry no context argument, so the pipe is found through bound_pipe,
 * which the whole process shares. bind sets it, and testLibraryRelease clears it when the pipe
 * goes away; from then on the callbacks read zero bytes and drop what they are given.
 */
#include "shell/test_library.h"

#include <atomic>

#include "shell/test_pipe.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

std::atomic<TestPipe*> bound_pipe{nullptr};

#ifdef _WIN32
using Handle = HMODULE;
Handle openLibrary(const std::string& name) { return LoadLibraryA(name.c_str()); }
void* symbol(Handle h, const char* name) { return reinterpret_cast<void*>(GetProcAddress(h, name)); }
void closeLibrary(Handle h) { FreeLibrary(h); }
#else
using Handle = void*;
Handle openLibrary(const std::string& name) { return ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL); }
void* symbol(Handle h, const char* name) { return ::dlsym(h, name); }
void closeLibrary(Handle h) { ::dlclose(h); }
#endif

}  // namespace

int testLibraryEmuRead(unsigned char* buffer, int n, int timeoutMs) {
    TestPipe* pipe = bound_pipe.load(std::memory_order_acquire);
    return pipe ? pipe->emuRead(buffer, n, timeoutMs) : 0;
}

void testLibraryEmuWrite(const unsigned char* data, int n) {
    if (TestPipe* pipe = bound_pipe.load(std::memory_order_acquire)) pipe->emuWrite(data, n);
}

void testLibraryRelease(const TestPipe& pipe) {
    TestPipe* expected = const_cast<TestPipe*>(&pipe);
    // The exchange succeeds for the bound pipe alone, so destroying some other pipe leaves the
    // binding in place.
    bound_pipe.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
}

bool TestLibrary::bind(const std::string& name, TestPipe& pipe) {
    if (bound() || bound_pipe.load(std::memory_order_acquire) != nullptr) return false;
    Handle library = openLibrary(name);
    if (!library) return false;
    // For the first three names the symbol is a variable, so its address is a slot to write into;
    // show is the function itself.
    auto* readSlot = static_cast<EmuReadCallback*>(symbol(library, "LocalEmuRead"));
    auto* writeSlot = static_cast<EmuWriteCallback*>(symbol(library, "LocalEmuWrite"));
    auto* nameSlot = static_cast<const char**>(symbol(library, "EmulatorNameString"));
    auto show = reinterpret_cast<void (*)()>(symbol(library, "show"));
    if (!readSlot || !writeSlot || !nameSlot || !show) {
        closeLibrary(library);
        return false;
    }
    // Set before the slots are filled, so a callback that comes at once already finds its pipe.
    bound_pipe.store(&pipe, std::memory_order_release);
    *readSlot = &testLibraryEmuRead;
    *writeSlot = &testLibraryEmuWrite;
    *nameSlot = TEST_LIBRARY_EMULATOR_NAME;
    show_ = show;
    return true;  // stays loaded for the rest of the process
}

void TestLibrary::show() const {
    if (show_) show_();
}
