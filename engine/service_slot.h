// The slot through which the engine reaches a service of a later subsystem.
#pragma once

namespace hlc {

// Each service interface has a null implementation (its own default method bodies);
// the owning subsystem installs its real object, and tests install fakes.
template <class T>
class Service {
public:
    static T& get() { return current() ? *current() : nullInstance(); }
    // Installs s (nullptr restores the null implementation); answers the previous one.
    // The caller keeps ownership and must keep s alive while it is installed.
    static T* install(T* s) {
        T* prev = current();
        current() = s;
        return prev;
    }
    // The null implementation itself (its data fields are live state offline).
    static T& nullInstance() {
        static T n;
        return n;
    }

private:
    static T*& current() {
        static T* p = nullptr;
        return p;
    }
};

// Installs a service for the lifetime of the guard (tests).
template <class T>
class ScopedService {
public:
    explicit ScopedService(T& s) : prev_(Service<T>::install(&s)) {}
    ~ScopedService() { Service<T>::install(prev_); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    T* prev_;
};

}  // namespace hlc
