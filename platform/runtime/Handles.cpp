#include "Handles.h"

#include <unordered_map>

namespace platform::handles {

namespace {

struct HandleTable
{
    std::unordered_map<win::HANDLE, std::unique_ptr<Object>> objects;
    // Not put back by reset(): a handle kept by a caller from before a reset must not come to
    // name a new object.
    win::HANDLE next = 0x1000;
};

HandleTable &table()
{
    static HandleTable t;
    return t;
}

} // namespace

win::HANDLE add(std::unique_ptr<Object> object)
{
    if (!object)
        return win::INVALID_HANDLE_VALUE;
    HandleTable &t = table();
    const win::HANDLE handle = t.next;
    t.next += 4;
    t.objects.emplace(handle, std::move(object));
    return handle;
}

Object *find(win::HANDLE handle)
{
    HandleTable &t = table();
    const auto it = t.objects.find(handle);
    return it == t.objects.end() ? nullptr : it->second.get();
}

bool remove(win::HANDLE handle)
{
    return table().objects.erase(handle) > 0;
}

void reset()
{
    table().objects.clear();
}

} // namespace platform::handles

namespace win {

BOOL CloseHandle(HANDLE handle)
{
    const platform::handles::Object *object = platform::handles::find(handle);
    if (!object || !object->closedByCloseHandle()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE_;
    }
    platform::handles::remove(handle);
    return TRUE_;
}

} // namespace win
