/*
 * Tests the descriptor reader through RecordingParser, a subclass that keeps every command it is
 * handed as text. The cases cover tokenizing text into nested lists and the error texts, the
 * nesting limit, unquoting and the immediate-token rule, and resolving defined names without
 * regard to case. They also cover the bounds on definitions built from definitions, converting
 * parameters to strings, numbers and lists, whole-number parsing, and cutting a file into
 * commands. "Def" lines store definitions that later lines resolve against, and file cases are
 * written into a temporary folder by DescriptorFilesTest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/text/DescriptorFiles.h"
#include "text/DescParser.h"

namespace {

// Keeps every command it is handed, written back as text; fails any command
// named "Fail". "Def name value" stores a resolved definition.
class RecordingParser : public DescParser {
public:
    // Every command handed over, in order, including the one that failed, so a case can see where
    // reading stopped.
    std::vector<std::string> mCommands;

    bool HandleCommand(ListDataElement& command) override
    {
        // Recorded before the name is looked at, so a "Fail" command, or a Def whose value cannot
        // be resolved, still shows up. The first item is cast without a check; the "missing
        // command" case shows a command led by a list never reaches this method.
        mCommands.push_back(DataElementToString(command));
        const std::string& name = static_cast<const SingleDataElement&>(*command.mItems[0]).mText;
        if (name == "Def")
            return Define(command);
        // False makes the parser stop reading: in "A 1; Fail; B 2;" the B command is never handed
        // over.
        return name != "Fail";
    }

    // Tokenizes one text and answers the list as text, or the error.
    std::string Tokenize(const std::string& text)
    {
        // A fresh list on each call, so nothing from an earlier text is left in the result.
        ListDataElement list;
        if (!ParseToList(text, &list, false, nullptr))
            return "error: " + ErrorText();
        return DataElementToString(list);
    }

    std::string Resolve(const std::string& text)
    {
        ListDataElement list;
        ListDataElement resolved;
        if (!ParseToList(text, &list, false, nullptr))
            return "error: " + ErrorText();
        // Names are replaced by their definitions here; a token that is neither immediate nor
        // defined fails with "Unable to Dereference", as ".5" does below.
        if (!Dereference(list, resolved))
            return "error: " + ErrorText();
        return DataElementToString(resolved);
    }

private:
    // A single value is stored as a copy, while a list is resolved first, so names inside it take
    // their definitions at the time of the Def: after "Def wide (1 2)", "(wide 3)" gives ((1, 2),
    // 3). When resolving fails, nothing is stored and false stops the reading.
    bool Define(const ListDataElement& command)
    {
        // Items 1 and 2 are read without a size check; every Def in these tests has both a name
        // and a value.
        const std::string name = static_cast<const SingleDataElement&>(*command.mItems[1]).mText;
        const DataElement& value = *command.mItems[2];
        if (!value.mIsList) {
            SetDefine(name, value.Duplicate());
            return true;
        }
        auto resolved = std::make_unique<ListDataElement>();
        if (!Dereference(static_cast<const ListDataElement&>(value), *resolved))
            return false;
        SetDefine(name, std::move(resolved));
        return true;
    }
};

// The expected text is either the list as DataElementToString writes it, outer parentheses being
// the top list itself, or "error: " followed by the reader's message.
struct TokenCase {
    const char* text;
    const char* expected;
};

class DescParserTokenizing : public testing::TestWithParam<TokenCase> {};

TEST_P(DescParserTokenizing, GivesTheListOrTheError)
{
    RecordingParser parser;
    EXPECT_EQ(parser.Tokenize(GetParam().text), GetParam().expected);
}

// Blanks and commas both separate items, and an opener stuck to a name is an error while one after
// a blank starts a nested list. Quotes keep parentheses, commas and the other kind of quote inside
// them, a backslash makes the next character plain, and text of only blanks and commas gives an
// empty list.
INSTANTIATE_TEST_SUITE_P(
    Texts, DescParserTokenizing,
    testing::Values(TokenCase{"(1, 2,3)", "((1, 2, 3))"}, TokenCase{"(1 2 3)", "((1, 2, 3))"},
                    TokenCase{"abc(1)", "error: Unexpected List Start"}, TokenCase{"abc (1)", "(abc, (1))"},
                    TokenCase{"(a (b c)", "error: Unterminated List"}, TokenCase{"a )", "error: Unexpected List End"},
                    TokenCase{"'open", "error: Unterminated Single Quotes"},
                    TokenCase{"\"open", "error: Unterminated Double Quotes"},
                    TokenCase{"'a (b), c'", "('a (b), c')"}, TokenCase{"\"it's\" x", "(\"it's\", x)"},
                    TokenCase{"a\\ b\\(c\\)", "(a b(c))"}, TokenCase{"'x\\'y'", "('x'y')"},
                    TokenCase{"\t\n,", "()"}));

TEST(DescParserTest, ListsNestOnlySoDeep)
{
    RecordingParser parser;
    const int depth = DescParser::kMaxListDepth;
    // Exactly kMaxListDepth openers still parse, and only the first five characters are compared
    // because the full text is long; one opener more fails.
    EXPECT_EQ(parser.Tokenize(std::string(depth, '(') + std::string(depth, ')')).substr(0, 5), "(((((");
    EXPECT_EQ(parser.Tokenize(std::string(depth + 1, '(') + std::string(depth + 1, ')')), "error: List Too Deep");
    // A long run of openers fails at the limit instead of recursing on.
    EXPECT_EQ(parser.Tokenize(std::string(100000, '(')), "error: List Too Deep");
}

TEST(DescParserTest, UnquoteDropsEnclosingQuotesAndHalvesDoubledOnes)
{
    // The enclosing pair is dropped, and a doubled quote of the enclosing kind inside becomes one,
    // so 'it''s' gives it's. The other kind of quote is left alone, and text without quotes comes
    // back unchanged.
    EXPECT_EQ(DescParser::Unquote("'it''s'"), "it's");
    EXPECT_EQ(DescParser::Unquote("\"a\"\"b\""), "a\"b");
    EXPECT_EQ(DescParser::Unquote("\"a'b\""), "a'b");
    EXPECT_EQ(DescParser::Unquote("plain"), "plain");
    EXPECT_EQ(DescParser::Unquote("''''"), "'''");
}

TEST(DescParserTest, ImmediateTokensStartWithADigitSignOrQuote)
{
    // A first character that is a digit, a sign or a quote makes a token immediate, while a
    // leading dot, a letter or an underscore makes it a name. This is why ".5" is looked up as a
    // name and fails to resolve below.
    for (const char* token : {"0", "9x", "-a", "+", "'q", "\"q"})
        EXPECT_TRUE(DescParser::IsImmediate(token)) << token;
    for (const char* token : {"", ".5", "a1", "_"})
        EXPECT_FALSE(DescParser::IsImmediate(token)) << token;
}

TEST(DescParserTest, DereferenceResolvesNamesWithoutRegardToCase)
{
    RecordingParser parser;
    ASSERT_TRUE(parser.ParseDescriptorLine("Def wide 1"));
    // WIDE and Wide both find "wide", the immediate 2 is kept, and the quoted 'x''y' comes back as
    // x'y, so resolving also unquotes.
    EXPECT_EQ(parser.Resolve("(WIDE 2 'x''y' Wide)"), "((1, 2, x'y, 1))");
    // Redefining replaces the old value, and a list value takes the place of the name as one
    // nested item.
    ASSERT_TRUE(parser.ParseDescriptorLine("Def wide (1 2)"));
    EXPECT_EQ(parser.Resolve("(wide 3)"), "(((1, 2), 3))");
    EXPECT_EQ(parser.Resolve("(.5)"), "error: Unable to Dereference \".5\"");
    ASSERT_NE(parser.GetDefine("Wide"), nullptr);
    EXPECT_EQ(parser.GetDefine("narrow"), nullptr);
}

TEST(DescParserTest, DefinitionsBuiltFromDefinitionsCannotGrowWithoutBound)
{
    RecordingParser parser;
    // Each d_i holds eight copies of d_(i-1), so d_i would hold 8^(i+1) numbers (64, 512, 4096,
    // ...). The loop stops at the first line that fails, which must happen with "List Too Long"
    // before d9 is reached.
    ASSERT_TRUE(parser.ParseDescriptorLine("Def d0 (1 1 1 1 1 1 1 1)"));
    bool failed = false;
    for (int i = 1; i < 10 && !failed; ++i) {
        const std::string previous = "d" + std::to_string(i - 1);
        failed = !parser.ParseDescriptorLine("Def d" + std::to_string(i) + " (" + previous + " " + previous + " " +
                                             previous + " " + previous + " " + previous + " " + previous + " " +
                                             previous + " " + previous + ")");
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(parser.ErrorText(), "List Too Long");

    bool tooDeep = false;
    ASSERT_TRUE(parser.ParseDescriptorLine("Def n0 (1)"));
    // Each n_i wraps n_(i-1) in one more list, so n_i is i+1 lists deep and must fail with "List
    // Too Deep" no later than kMaxListDepth + 1.
    for (int i = 1; i <= DescParser::kMaxListDepth + 1 && !tooDeep; ++i)
        tooDeep = !parser.ParseDescriptorLine("Def n" + std::to_string(i) + " (n" + std::to_string(i - 1) + ")");
    EXPECT_TRUE(tooDeep);
    EXPECT_EQ(parser.ErrorText(), "List Too Deep");
}

TEST(DescParserTest, ConversionsOfParameters)
{
    RecordingParser parser;
    ASSERT_TRUE(parser.ParseDescriptorLine("Def size 20"));
    ASSERT_TRUE(parser.ParseDescriptorLine("Def sizes (1 0x10 -3)"));
    ASSERT_TRUE(parser.ParseDescriptorLine("Def reals (1 0.5 0.25)"));
    ListDataElement parameters;
    // Items by index: 0 size, 1 sizes, 2 'quoted', 3 (a b), 4 reals, 5 (4 (5)), 6 (1 2x). They are
    // left unresolved here, and each conversion resolves names itself.
    ASSERT_TRUE(parser.ParseToList("size sizes 'quoted' (a b) reals (4 (5)) (1 2x)", &parameters, false, nullptr));
    auto at = [&](size_t i) -> const DataElement& { return *parameters.mItems[i]; };

    std::string text;
    // DataToString resolves a name to its single value and unquotes, so size gives 20 and 'quoted'
    // gives quoted.
    EXPECT_TRUE(parser.DataToString(at(0), text));
    EXPECT_EQ(text, "20");
    EXPECT_TRUE(parser.DataToString(at(2), text));
    EXPECT_EQ(text, "quoted");
    EXPECT_FALSE(parser.DataToString(at(1), text));   // names a list
    EXPECT_FALSE(parser.DataToString(at(3), text));   // is a list

    std::vector<int> numbers;
    // Each item is parsed as a whole number, so 0x10 gives 16.
    EXPECT_TRUE(parser.DataToIntVector(at(1), numbers));
    EXPECT_EQ(numbers, (std::vector<int>{1, 16, -3}));
    EXPECT_FALSE(parser.DataToIntVector(at(0), numbers));   // a single value, not a list
    EXPECT_FALSE(parser.DataToIntVector(at(5), numbers));   // a nested list
    // The earlier {1, 16, -3} does not survive the failed calls. The (1 2x) case shows that items
    // before the bad one stay in the vector.
    EXPECT_TRUE(numbers.empty());
    EXPECT_FALSE(parser.DataToIntVector(at(6), numbers));   // "2x" is not a number
    EXPECT_EQ(numbers, (std::vector<int>{1}));

    std::vector<double> reals;
    EXPECT_TRUE(parser.DataToDoubleVector(at(4), reals));
    EXPECT_EQ(reals, (std::vector<double>{1, 0.5, 0.25}));

    std::vector<std::string> texts;
    EXPECT_FALSE(parser.DataToStringVector(at(3), texts));
    // The list holds the undefined name a, so the conversion fails with the dereference error
    // text.
    EXPECT_EQ(parser.ErrorText(), "Unable to Dereference \"a\"");

    ListDataElement list;
    // The name is resolved to its list, and the items keep their text as written, so 0x10 stays
    // 0x10.
    EXPECT_TRUE(parser.DataToList(at(1), list));
    EXPECT_EQ(DescParser::DataElementToString(list), "(1, 0x10, -3)");
    EXPECT_FALSE(parser.DataToList(at(0), list));
}

TEST(DescParserTest, WholeNumbersOnly)
{
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // An optional minus and decimal digits, or 0x/0X and hex digits, with the whole text consumed.
    // So trailing letters, a bare sign or prefix, a leading plus and a name all fail, even though
    // IsImmediate counts "+" as immediate.
    for (const Case& c : {Case{"42", true, 42}, Case{"-42", true, -42}, Case{"0x1F", true, 31}, Case{"0X1f", true, 31},
                          Case{"12abc", false, 0}, Case{"", false, 0}, Case{"-", false, 0}, Case{"0x", false, 0},
                          Case{"+5", false, 0}, Case{"SIZE", false, 0}}) {
        int value = 0;
        EXPECT_EQ(ParseWholeNumber(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

class DescParserReading : public testing_support::DescriptorFilesTest {};

struct ReadCase {
    const char* name;
    std::string file;
    bool loads;
    std::vector<std::string> commands;
};

TEST_F(DescParserReading, CutsTheFileIntoCommands)
{
    // A command ends at a semicolon outside quotes or at the end of the text, and lines are joined
    // into one command. A line whose first non-blank character is '#' is a comment, while a later
    // '#' is kept as text, and empty commands are skipped. In the last case B 2 is handed over
    // without its semicolon, C 3 never is, and the load still succeeds.
    const std::vector<ReadCase> cases = {
        {"two on one line", "A 1; B 2;", true, {"(A, 1)", "(B, 2)"}},
        {"last without semicolon", "A 1;\nB 2", true, {"(A, 1)", "(B, 2)"}},
        {"spans lines", "A\r\n  1\r\n  2;", true, {"(A, 1, 2)"}},
        {"comment line", "  # X 1; Y 2\nA 1;", true, {"(A, 1)"}},
        {"hash inside a line", "A #1;", true, {"(A, #1)"}},
        {"semicolon in quotes", "A \"x;y\" 'p;q';", true, {"(A, \"x;y\", 'p;q')"}},
        {"escaped quote in quotes", "A \"x\\\";y\";", true, {"(A, \"x\";y\")"}},
        {"empty commands", ";;\n;", true, {}},
        {"failed command stops", "A 1; Fail; B 2;", false, {"(A, 1)", "(Fail)"}},
        {"tokenizer error stops", "A (1; B 2;", false, {}},
        {"missing command", "(A) 1; B 2;", false, {}},
        // Reading stops at an illegal UTF-8 sequence as at the end of the file.
        {"illegal character", "\xEF\xBB\xBF" "A 1; B 2\xFF; C 3;", true, {"(A, 1)", "(B, 2)"}},
    };
    for (const ReadCase& c : cases) {
        // A fresh parser per case, so neither recorded commands nor definitions carry over between
        // cases.
        RecordingParser parser;
        EXPECT_EQ(parser.LoadDescriptor(WriteDescriptor(c.file)), c.loads) << c.name;
        EXPECT_EQ(parser.mCommands, c.commands) << c.name;
    }
}

TEST_F(DescParserReading, MissingFileRunsNothing)
{
    RecordingParser parser;
    // A file that is not there gives an error text starting "Unable to open file " and hands over
    // no command.
    EXPECT_FALSE(parser.LoadDescriptor((mFolder.Path() / "none.txt").string()));
    EXPECT_EQ(parser.ErrorText().rfind("Unable to open file ", 0), 0u);
    EXPECT_TRUE(parser.mCommands.empty());
}

} // namespace
