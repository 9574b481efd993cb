#pragma once
// Names each case of a parameterised table after its own `name` field, so a failure says which
// row of the table broke.
#include <gtest/gtest.h>

#include <string>

namespace test_support {

struct CaseName {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& test) const {
    return std::string(test.param.name);
  }
};

}  // namespace test_support
