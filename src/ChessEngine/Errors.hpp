#pragma once
// The errors the chess engine throws. Coordinates off the board throw std::out_of_range.

#include <stdexcept>
#include <string>

namespace ChessEngine {

// A bad argument, with the name of the parameter it came in (such as "pFEN").
class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(const std::string& pMessage, std::string pParamName)
        : std::invalid_argument(pMessage), m_ParamName(std::move(pParamName)) {}
    const std::string& ParamName() const { return m_ParamName; }

private:
    std::string m_ParamName;
};

// Text that passed validation but could not be read into a position.
class ParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An operation needed an object (such as a bound game) that is not there.
class NullReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

} // namespace ChessEngine
