// The records of the bignum layer, made to release themselves.
#pragma once

#include "bignum/bignum.h"
#include "toolkit/oracle.h"

struct Big : Toolkit::BigNum {
  explicit Big(const Number& value = 0) {
    const MP magnitude(value);
    // Only borrows the words of `magnitude`, which ends with this constructor, so the value goes
    // through BigNumCopy.
    const BigNum lent = {magnitude.words, Toolkit::MPWordCount(magnitude), magnitude.space,
                         value < Number(0)};
    EXPECT_TRUE(BigNumCopy(*this, lent));
  }
  Big(const Big&) = delete;
  ~Big() { BigNumClearFree(this); }

  Number Value() const {
    // Zero has no words and no minus sign; any other value has a nonzero top word.
    EXPECT_TRUE(used == 0 ? !negative : words[used - 1] != 0) << "not normalised";
    return Number::OfWords(words, used) * (negative ? -1 : 1);
  }
};

struct Scratch : Toolkit::BigNumScratch {
  ~Scratch() {
    EXPECT_EQ(inUse, 0);
    BigNumScratchFree(this);
  }
};
