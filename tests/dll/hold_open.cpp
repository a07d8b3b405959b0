// HoldOpen.exe: another program in the way of the library's hand-over
// files. It keeps the file handles it inherited at its start open until it
// is ended.
#include <windows.h>

int main() {
    Sleep(INFINITE);
    return 0;
}
