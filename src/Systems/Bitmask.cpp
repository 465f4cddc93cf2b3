/*
 * Stores a fixed number of bits in 64-bit words and offers single-bit access, whole-mask logic,
 * shifts, counting and hashing. The single-bit methods go through one range check, while the
 * combining operators insist on equal lengths and build their result in a copy, leaving both
 * operands alone. Counting, comparing and hashing read whole words, so they rely on the spare high
 * bits of the last word being 0. Operations that could push ones up there, the left shift and the
 * complement, therefore trim the result before returning it.
 */
#include "Systems/Bitmask.hpp"

#include <bit>
#include <stdexcept>

namespace Zintworks::ZintTools {

Bitmask::Bitmask(int bitCount) : bitCount_(bitCount) {
    if (bitCount <= 0)
        throw std::out_of_range("bitCount: Bit count must be greater than zero.");
    // Rounds up to whole words: 64 bits give (64 + 63) / 64 = 1 word, 65 bits give 128 / 64 = 2.
    words_.assign(static_cast<std::size_t>((bitCount + BitsPerElement - 1) / BitsPerElement), 0);
}

void Bitmask::Assign(const Bitmask& other) {
    if (other.bitCount_ != bitCount_)
        throw std::invalid_argument("Bitmasks must be of the same size.");
    words_ = other.words_;
}

// Must run before a bit is turned into an index, because a negative bit would give a negative
// shift count, which is undefined. The second argument is ignored and the exception text is fixed.
void Bitmask::Check(int bit, const char*) const {
    if (bit < 0 || bit >= bitCount_)
        throw std::out_of_range("bit");
}

void Bitmask::SetBit(int bit) {
    Check(bit, "bit");
    words_[static_cast<std::size_t>(bit / 64)] |= std::uint64_t{1} << (bit % 64);
}
void Bitmask::UnsetBit(int bit) {
    Check(bit, "bit");
    words_[static_cast<std::size_t>(bit / 64)] &= ~(std::uint64_t{1} << (bit % 64));
}
void Bitmask::ToggleBit(int bit) {
    Check(bit, "bit");
    words_[static_cast<std::size_t>(bit / 64)] ^= std::uint64_t{1} << (bit % 64);
}
bool Bitmask::GetBit(int bit) const {
    Check(bit, "bit");
    // Brings the wanted bit down to position 0 and masks off the rest; bit 70 is read from word 1,
    // position 6.
    return (words_[static_cast<std::size_t>(bit / 64)] >> (bit % 64)) & 1;
}

bool Bitmask::IsZero() const {
    for (auto word : words_)
        if (word)
            return false;
    return true;
}

int Bitmask::CountSetBits() const {
    int count = 0;
    for (auto word : words_)
        count += std::popcount(word);
    return count;
}

void Bitmask::ClearUnused() {
    const int used = bitCount_ % 64;
    // With 70 bits, used is 6 and the mask is 0x3F. When used is 0 the last word is completely
    // filled, and the same formula would give a mask of 0 and wipe it, hence the test.
    if (used)
        words_.back() &= (std::uint64_t{1} << used) - 1;
}

Bitmask Bitmask::ShiftLeft(int shift) const {
    if (shift < 0)
        return ShiftRight(-shift);
    Bitmask result(bitCount_);
    if (shift >= bitCount_)
        return result;
    const std::size_t wordShift = static_cast<std::size_t>(shift / 64);
    const int bitShift = shift % 64; // 0 for whole-word shifts: no carry, and never a shift by 64
    // The test compares i before lowering it, so the body runs from the last word down to
    // wordShift and the unsigned index cannot wrap. Words below wordShift keep the zeros they were
    // built with.
    for (std::size_t i = words_.size(); i-- > wordShift;) {
        std::uint64_t word = words_[i - wordShift] << bitShift;
        // Fetches the bits that cross over from the next lower word. In a 192-bit mask shifted by
        // 70, wordShift is 1 and bitShift is 6, so word 2 takes words_[1] << 6 and words_[0] >>
        // 58; bit 60 lands at position 2 of word 2, which is bit 130.
        if (bitShift && i - wordShift > 0)
            word |= words_[i - wordShift - 1] >> (64 - bitShift);
        result.words_[i] = word;
    }
    result.ClearUnused();
    return result;
}

Bitmask Bitmask::ShiftRight(int shift) const {
    if (shift < 0)
        return ShiftLeft(-shift);
    Bitmask result(bitCount_);
    if (shift >= bitCount_)
        return result;
    const std::size_t wordShift = static_cast<std::size_t>(shift / 64);
    const int bitShift = shift % 64;
    for (std::size_t i = 0; i + wordShift < words_.size(); ++i) {
        std::uint64_t word = words_[i + wordShift] >> bitShift;
        // Mirror of the left shift: the low bits of the next higher word fill the gap at the top.
        // Shifting bit 130 down by 70 moves position 2 of word 2 up by 58 to position 60 of word
        // 0. Nothing needs trimming afterwards, since bits only move down and the source's spare
        // bits are 0.
        if (bitShift && i + wordShift + 1 < words_.size())
            word |= words_[i + wordShift + 1] << (64 - bitShift);
        result.words_[i] = word;
    }
    return result;
}

Bitmask Bitmask::operator|(const Bitmask& other) const {
    if (other.bitCount_ != bitCount_)
        throw std::invalid_argument("Bitmasks must be of the same size.");
    Bitmask result = *this;
    for (std::size_t i = 0; i < words_.size(); ++i)
        result.words_[i] |= other.words_[i];
    return result;
}
Bitmask Bitmask::operator&(const Bitmask& other) const {
    if (other.bitCount_ != bitCount_)
        throw std::invalid_argument("Bitmasks must be of the same size.");
    Bitmask result = *this;
    for (std::size_t i = 0; i < words_.size(); ++i)
        result.words_[i] &= other.words_[i];
    return result;
}
Bitmask Bitmask::operator^(const Bitmask& other) const {
    if (other.bitCount_ != bitCount_)
        throw std::invalid_argument("Bitmasks must be of the same size.");
    Bitmask result = *this;
    for (std::size_t i = 0; i < words_.size(); ++i)
        result.words_[i] ^= other.words_[i];
    return result;
}
Bitmask Bitmask::operator~() const {
    Bitmask result = *this;
    for (auto& word : result.words_)
        word = ~word;
    // Inverting also turns the spare bits on. Without this the complement of an empty 70-bit mask
    // would count 128 set bits instead of 70.
    result.ClearUnused();
    return result;
}

// Starts from the length and folds both halves of each word in, so equal masks hash alike. A 1-bit
// mask with its bit set gives (1 * 31) ^ 1 = 30. The unsigned type lets the multiplication wrap
// without undefined behaviour.
int Bitmask::GetHashCode() const {
    std::uint32_t hash = static_cast<std::uint32_t>(bitCount_);
    for (auto word : words_)
        hash = (hash * 31u) ^ (static_cast<std::uint32_t>(word) ^ static_cast<std::uint32_t>(word >> 32));
    return static_cast<int>(hash);
}

std::string Bitmask::ToString() const {
    std::string text(static_cast<std::size_t>(bitCount_), '0');
    for (int bit = 0; bit < bitCount_; ++bit)
        if (GetBit(bit))
            text[static_cast<std::size_t>(bit)] = '1';
    return text;
}

int BitUtil::NumberOfSetBits(std::uint32_t value) {
    return std::popcount(value);
}
int BitUtil::NumberOfSetBits(std::uint64_t value) {
    return std::popcount(value);
}
std::uint64_t BitUtil::SetFirstNBits(int n) {
    if (n <= 0)
        return 0;
    // Shifting a 64-bit value by 64 is undefined, so the full mask is answered separately; below
    // that, n = 3 gives 8 - 1 = 7.
    if (n >= 64)
        return ~std::uint64_t{0};
    return (std::uint64_t{1} << n) - 1;
}

} // namespace Zintworks::ZintTools
