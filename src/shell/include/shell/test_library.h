#pragma once
// The optional test library ("libtestdll.so", "testdll.dll"), found on the
// library search path at start-up. It talks to the calculator through two
// callbacks the emulator stores in its exports:
//   LocalEmuRead        variable: int (*)(unsigned char* buffer, int n, int timeoutMs)
//   LocalEmuWrite       variable: void (*)(const unsigned char* data, int n)
//   EmulatorNameString  variable: const char*, set to "This Emulator"
//   show                function: void (), the "TestSystem" menu command
// A library lacking any of the four is unloaded again. The binding lasts for
// the whole process, as the callbacks have no way to be taken back.
#include <string>

class TestPipe;

#ifdef _WIN32
constexpr const char* TEST_LIBRARY_NAME = "testdll.dll";
#else
constexpr const char* TEST_LIBRARY_NAME = "libtestdll.so";
#endif
constexpr const char* TEST_LIBRARY_EMULATOR_NAME = "This Emulator";

using EmuReadCallback = int (*)(unsigned char* buffer, int n, int timeoutMs);
using EmuWriteCallback = void (*)(const unsigned char* data, int n);

class TestLibrary {
public:
    // Loads name (a bare name searches the library path) and binds its
    // exports to pipe. false, with the library unloaded, when it is missing
    // or lacks an export. One pipe at a time: a bind while another pipe is
    // bound fails.
    bool bind(const std::string& name, TestPipe& pipe);
    bool bound() const { return show_ != nullptr; }
    // The "TestSystem" command; nothing when no library is bound.
    void show() const;

private:
    void (*show_)() = nullptr;
};

// A pipe going away takes its binding with it; the callbacks then move no
// bytes until another pipe binds.
void testLibraryRelease(const TestPipe& pipe);

// The callbacks handed to the library, reading and writing the rings of the
// pipe bound last.
int testLibraryEmuRead(unsigned char* buffer, int n, int timeoutMs);
void testLibraryEmuWrite(const unsigned char* data, int n);
