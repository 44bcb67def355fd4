#pragma once

// The handles that the layer's Windows calls give out: open files, file searches, processes.
//
// Each handle stands for one object of the layer, owned by the table until the handle is
// closed. A module that gives out handles derives its own object from handles::Object, adds
// it with handles::add and finds it again with handles::findAs<T>, which gives null for a
// handle of another kind, so a search handle passed to CloseHandle, or a process handle passed
// to FindClose, fails as it does on Windows instead of being misread.

#include "WinTypes.h"

#include <memory>

namespace platform::handles {

class Object
{
public:
    virtual ~Object() = default;

    // Searches are ended with FindClose; every other kind with CloseHandle.
    virtual bool closedByCloseHandle() const { return true; }
};

// Takes ownership and gives a new handle: never 0 or INVALID_HANDLE_VALUE, a multiple of four
// as Windows handles are, and never one given out before in this process.
win::HANDLE add(std::unique_ptr<Object> object);

// The object behind a handle; null for a closed or unknown handle.
Object *find(win::HANDLE handle);

template <class T> T *findAs(win::HANDLE handle)
{
    return dynamic_cast<T *>(find(handle));
}

// Destroys the object and frees its handle; false when the handle is not open.
bool remove(win::HANDLE handle);

// Closes every handle.
void reset();

} // namespace platform::handles

namespace win {

// Closes an open file, a process or any other object handle of the layer. FALSE with
// ERROR_INVALID_HANDLE for a handle that is not open (or a search handle, which FindClose ends).
BOOL CloseHandle(HANDLE handle);

} // namespace win
