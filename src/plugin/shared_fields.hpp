// Reading and writing what the host and every sampling thread share: the
// settings block's fields and the process-wide flags. Each access is one
// relaxed atomic operation on the field where it lies, so that a value
// read is one some thread wrote, never a torn or stale-cached one, and a
// sample pays nothing for it. The image pointer is published with release
// and read with acquire: a thread that finds it finds the image built.
#pragma once

#include "plugin/host_interface.hpp"

#include <atomic>

namespace dorlin::plugin {

template <class T>
T read_shared(const T& field)
{
    return std::atomic_ref<T>(const_cast<T&>(field)).load(std::memory_order_relaxed);
}

template <class T>
void write_shared(T& field, T value)
{
    std::atomic_ref<T>(field).store(value, std::memory_order_relaxed);
}

inline void* read_instance(const plugin_settings& s)
{
    return std::atomic_ref<void*>(const_cast<void*&>(s.instance)).load(std::memory_order_acquire);
}

inline void write_instance(plugin_settings& s, void* instance)
{
    std::atomic_ref<void*>(s.instance).store(instance, std::memory_order_release);
}

} // namespace dorlin::plugin
