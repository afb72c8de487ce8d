// The default data set against the situation variables: every variable its
// rules test resolves to the table entry of that name when the director
// binds it, so no condition of the shipped rules reads "no value" for a
// name it cannot find.
#include <gtest/gtest.h>

#include "Game/core/zkstring.h"
#include "Game/presentation/DirectorVariables.h"
#include "presentation/director_fixture.h"
#include "support/disc_file.h"

namespace {

class DefaultDataSetTest : public DirectorFixture {
protected:
    void Register() override
    {
        DirectorFixture::Register();
        // The program's own binding: the situation variables.
        Director_SetVariableBinding(nullptr);
        Director_RegisterVariables();
    }
};

TEST_F(DefaultDataSetTest, EveryVariableTheShippedRulesTestResolvesToItsEntry)
{
    const std::vector<uint8_t> bytes = ReadDiscFile("DirectorDB.iff");
    ASSERT_FALSE(bytes.empty());
    StartBytes(bytes);
    const DirectorRuleTables* tables = Director_GetRuleTables();
    ASSERT_NE(tables, nullptr);
    int tested = 0;
    for (uint32_t i = 0; i < tables->count; ++i) {
        const DirectorRuleTable* t = tables->tables.Get()[i].Get();
        if (!t)
            continue;
        for (int32_t v = 0; v < t->varCount; ++v) {
            const char* name = t->names.Get()[v].Get();
            const DirectorVariable* entry = t->values.Get()[v].Get();
            ASSERT_NE(entry, nullptr) << "event " << i << " variable " << name;
            EXPECT_EQ(ZkString_CompareInsensitive(entry->name, name), 0) << entry->name << " for " << name;
            EXPECT_GE(entry, &g_DirectorVariables[0]);
            EXPECT_LT(entry, &g_DirectorVariables[kSitVarCount]);
            ++tested;
        }
    }
    EXPECT_GT(tested, 0);
    Stop();
}

} // namespace
