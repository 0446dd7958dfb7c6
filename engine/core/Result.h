#pragma once
// A value or an error text, for operations whose failure the caller must handle (bad files).

#include <string>
#include <utility>
#include <variant>

namespace pw {

struct Error {
    std::string message;
};

template <class T>
class Result {
public:
    Result(T value) : _state(std::move(value)) {}
    Result(Error error) : _state(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(_state); }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<T>(_state); }
    const T& value() const { return std::get<T>(_state); }
    T& operator*() { return value(); }
    T* operator->() { return &value(); }
    const std::string& error() const { return std::get<Error>(_state).message; }

private:
    std::variant<T, Error> _state;
};

} // namespace pw
