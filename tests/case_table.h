#ifndef GRADE_REPORT_TESTS_CASE_TABLE_H
#define GRADE_REPORT_TESTS_CASE_TABLE_H

#include <string>

#include <gtest/gtest.h>

// Every table of cases is a suite of its own case type, a struct whose first field is the case's
// name; the cases are named by it in test listings, and so in CTest's test names:
//   using Quoting = CaseTable<QuotingCase>;
//   INSTANTIATE_TEST_SUITE_P(Prefix, Quoting, testing::ValuesIn(cases), case_name<QuotingCase>);
template <typename Case> class CaseTable : public testing::TestWithParam<Case>
{
};

template <typename Case> std::string case_name(const testing::TestParamInfo<Case> &info)
{
    return info.param.name;
}

#endif
