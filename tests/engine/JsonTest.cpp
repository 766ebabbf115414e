// The JSON model: lookup rules the service's answers rely on, what does not parse, text
// surviving a round trip, and the exact pretty form of the request bodies.
#include "engine/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Goes through FString, so the text is decoded from UTF-8 before the parser sees it. A text that
// does not parse gives null, and ASSERT_NE on the result ends a test before it would dereference
// that.
FJsonObjectPtr Parse(const char* Utf8)
{
	return FJsonSerializer::Deserialize(FString::FromUtf8(Utf8));
}

// As a std::string the text compares byte for byte with a literal, and a failure prints it
// readably.
std::string Utf8(const FString& Text)
{
	return Text.ToUtf8();
}
}

TEST(JsonTest, FieldLookupIgnoresCaseAndTheLastDuplicateWins)
{
	const FJsonObjectPtr Object = Parse(R"({"code": "A", "Code": "B", "CODE": 5, "deviceToken": "D", "DEVICETOKEN": "E"})");
	ASSERT_NE(Object, nullptr);
	// The last "code" is a number: the string getter finds no string there.
	FString Text;
	// The name picks the field before its type is looked at: "CODE": 5 is chosen, and the getter
	// does not fall back to the earlier string "B".
	EXPECT_FALSE(Object->TryGetStringField(u"code", Text));
	double Number = 0;
	EXPECT_TRUE(Object->TryGetNumberField(u"cOdE", Number));
	EXPECT_EQ(Number, 5.0);
	EXPECT_EQ(Utf8(Object->GetStringField(u"devicetoken")), "E");
	EXPECT_TRUE(Object->HasField(u"DeviceToken"));
	EXPECT_FALSE(Object->HasField(u"device"));
	// Every field is kept in text order.
	ASSERT_EQ(Object->Values.Num(), 5);
	// Duplicates stay in Values with their own spelling, so index 1 is the second of the three
	// code fields.
	EXPECT_EQ(Utf8(Object->Values[1].Name), "Code");
}

TEST(JsonTest, AFieldOfTheWrongTypeCountsAsMissing)
{
	// The first six fields hold a type other than the one asked for below; the last three are the
	// matching counterparts.
	const FJsonObjectPtr Object =
		Parse(R"({"s": 1, "n": "600", "o": [], "b": "true", "nul": null, "arr": {}, "str": "x", "num": -2.5, "obj": {"k": "v"}})");
	ASSERT_NE(Object, nullptr);
	FString Text;
	double Number = 0;
	FJsonObjectPtr Inner;
	EXPECT_FALSE(Object->TryGetStringField(u"s", Text));
	// GetStringField has no way to report a miss, so a wrong type reads as an empty string.
	EXPECT_TRUE(Object->GetStringField(u"s").IsEmpty());
	EXPECT_FALSE(Object->TryGetNumberField(u"n", Number));
	EXPECT_FALSE(Object->TryGetObjectField(u"o", Inner));
	// Inner began as null, and a failed lookup must leave it so.
	EXPECT_EQ(Inner, nullptr);
	EXPECT_FALSE(Object->TryGetStringField(u"nul", Text));
	EXPECT_FALSE(Object->TryGetNumberField(u"nul", Number));
	EXPECT_TRUE(Object->HasField(u"nul")); // present, though null
	EXPECT_TRUE(Object->TryGetStringField(u"str", Text));
	EXPECT_EQ(Utf8(Text), "x");
	EXPECT_TRUE(Object->TryGetNumberField(u"num", Number));
	EXPECT_EQ(Number, -2.5);
	ASSERT_TRUE(Object->TryGetObjectField(u"OBJ", Inner));
	ASSERT_NE(Inner, nullptr);
	EXPECT_EQ(Utf8(Inner->GetStringField(u"K")), "v");
}

TEST(JsonTest, AuthenticatedIsTrueOnlyForJsonTrue)
{
	// No conversion to bool takes place: the string "true" and the number 1 both read as false, as
	// does a missing field. With true followed by false, the later duplicate decides.
	const struct
	{
		const char* Text;
		bool bExpected;
	} Cases[] = {
		{R"({"authenticated": true})", true},
		{R"({"AUTHENTICATED": true})", true},
		{R"({"authenticated": true, "authenticated": false})", false},
		{R"({"authenticated": false})", false},
		{R"({"authenticated": "true"})", false},
		{R"({"authenticated": 1})", false},
		{R"({"authenticated": null})", false},
		{R"({"authenticated": {}})", false},
		{R"({})", false},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Text);
		const FJsonObjectPtr Object = Parse(Case.Text);
		ASSERT_NE(Object, nullptr);
		EXPECT_EQ(Object->GetBoolField(u"authenticated"), Case.bExpected);
	}
}

TEST(JsonTest, OnlyATextWhoseRootIsAnObjectParses)
{
	// Among these are a trailing comma, text after the root, a byte that is not UTF-8, a high
	// surrogate without its partner, a leading zero and a comment.
	const char* NotObjects[] = {"", " ", "[]", "[{}]", "\"x\"", "5", "true", "null", "not json", "{", "{\"a\": 1",
		"{\"a\": 1,}", "{'a': 1}", "{\"a\": 1} x", "{\"a\": 1}{}", "{\"a\" 1}", "{\"a\": tru}", "{\"a\": \"\\x\"}",
		"{\"a\": \"\xff\"}", "{\"a\": \"\\ud800\"}", "{\"a\": 01}", "// c\n{}"};
	for (const char* Text : NotObjects)
	{
		SCOPED_TRACE(Text);
		// DeserializeUtf8 gets the raw bytes, so \xff reaches the parser without first passing
		// through FString::FromUtf8.
		EXPECT_EQ(FJsonSerializer::DeserializeUtf8(Text), nullptr);
	}
	// Whitespace on either side of the root is allowed, unlike other trailing text.
	ASSERT_NE(Parse(" \r\n\t{} \n"), nullptr);
	EXPECT_EQ(Parse("{}")->Values.Num(), 0);
}

TEST(JsonTest, NestingIsBoundedWithoutRunningTheStackOut)
{
	// Builds Depth levels: the root plus Depth - 1 nested pairs. Depth 3 with brackets gives {"a":
	// [[]]}. Depth must be at least 2, since 1 would leave the field without a value.
	auto Nested = [](int Depth, char Open, char Close) {
		std::string Text = "{\"a\": ";
		Text += std::string(size_t(Depth - 1), Open);
		Text += std::string(size_t(Depth - 1), Close);
		return Text + "}";
	};
	// The root object counts as one level.
	EXPECT_NE(FJsonSerializer::DeserializeUtf8(Nested(FJsonSerializer::MaxDepth, '[', ']')), nullptr);
	// Still well formed and just one level deeper than the text accepted above, so only the limit
	// can refuse it.
	EXPECT_EQ(FJsonSerializer::DeserializeUtf8(Nested(FJsonSerializer::MaxDepth + 1, '[', ']')), nullptr);
	// Far deeper than any stack would take, objects and arrays alike.
	std::string DeepObjects;
	// These texts are never closed, so null is due in either case; what counts is that the call
	// returns instead of overflowing the stack.
	for (int I = 0; I < 200000; ++I)
	{
		DeepObjects += "{\"a\":";
	}
	EXPECT_EQ(FJsonSerializer::DeserializeUtf8(DeepObjects), nullptr);
	EXPECT_EQ(FJsonSerializer::DeserializeUtf8("{\"a\":" + std::string(1000000, '[')), nullptr);
}

TEST(JsonTest, EscapesAndCharactersAbove127SurviveARoundTrip)
{
	// Raw UTF-8, \u escapes, a surrogate pair for U+1F600, the short escapes, and the
	// controls that have none (the first, the last, and NUL).
	const FJsonObjectPtr Object =
		Parse("{\"saveData\": \"s0.name=Zo\xc3\xab;\\u00e9\\u4e2d\\ud83d\\ude00\\\"\\\\\\/\\b\\f\\n\\r\\t\\u0001\\u001F\\u0000\"}");
	ASSERT_NE(Object, nullptr);
	const FString Text = Object->GetStringField(u"saveData");
	// The length 33 is given because the text ends in NUL, which a plain literal would lose. It
	// counts UTF-8 bytes: 10 up to "Zo", then 12 up to the emoji's end, then 11 single bytes.
	EXPECT_EQ(Utf8(Text), std::string("s0.name=Zo\xc3\xab;\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80\"\\/\b\f\n\r\t\x01\x1f\0", 33));
	EXPECT_EQ(Text.Len(), 27); // the emoji is two UTF-16 units

	const FString Written = FJsonSerializer::Serialize(*Object);
	EXPECT_EQ(Utf8(Written),
		"{\r\n\t\"saveData\": \"s0.name=Zo\xc3\xab;\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80\\\"\\\\/\\b\\f\\n\\r\\t\\u0001\\u001f\\u0000\"\r\n}");
	const FJsonObjectPtr Again = FJsonSerializer::Deserialize(Written);
	ASSERT_NE(Again, nullptr);
	EXPECT_TRUE(Again->GetStringField(u"saveData").Equals(Text));
}

TEST(JsonTest, SerializeWritesThePrettyFormExactly)
{
	FJsonObject Body;
	Body.SetStringField(u"platform", u"Linux");
	EXPECT_EQ(Utf8(FJsonSerializer::Serialize(Body)), "{\r\n\t\"platform\": \"Linux\"\r\n}");

	FJsonObject Answer;
	Answer.SetStringField(u"status", u"approved");
	auto User = std::make_shared<FJsonObject>();
	User->SetStringField(u"displayName", u"Alice");
	Answer.SetObjectField(u"user", User);
	Answer.SetNumberField(u"expiresIn", 600);
	Answer.SetNumberField(u"ratio", 0.1);
	Answer.SetBoolField(u"ok", true);
	// A null value pointer is written as JSON null, not left out.
	Answer.SetField(u"saveData", nullptr);
	Answer.SetField(u"list", FJsonValue::MakeArray({FJsonValue::MakeString(u"a"), FJsonValue::MakeNumber(-3)}));
	Answer.SetObjectField(u"empty", std::make_shared<FJsonObject>());
	// Fields keep the order they were set in. Lines end in CRLF, each level adds one tab, an empty
	// object stays on one line, and nothing follows the last brace.
	EXPECT_EQ(Utf8(FJsonSerializer::Serialize(Answer)),
		"{\r\n"
		"\t\"status\": \"approved\",\r\n"
		"\t\"user\": {\r\n"
		"\t\t\"displayName\": \"Alice\"\r\n"
		"\t},\r\n"
		"\t\"expiresIn\": 600,\r\n"
		"\t\"ratio\": 0.1,\r\n"
		"\t\"ok\": true,\r\n"
		"\t\"saveData\": null,\r\n"
		"\t\"list\": [\r\n"
		"\t\t\"a\",\r\n"
		"\t\t-3\r\n"
		"\t],\r\n"
		"\t\"empty\": {}\r\n"
		"}");
}

TEST(JsonTest, NegativeZeroIsWrittenAsZero)
{
	// Each text reaches negative zero its own way: -0e999 stays zero despite its huge exponent,
	// while -1e-999 is too small for a double and underflows.
	for (const char* Text : {R"({"n": -0})", R"({"n": -0.0})", R"({"n": -0e999})", R"({"n": -1e-999})"})
	{
		SCOPED_TRACE(Text);
		const FJsonObjectPtr Object = Parse(Text);
		ASSERT_NE(Object, nullptr);
		const std::string Written = Utf8(FJsonSerializer::Serialize(*Object));
		EXPECT_EQ(Written, "{\r\n\t\"n\": 0\r\n}");
		// Reading the output and writing it again must change nothing.
		const FJsonObjectPtr Again = Parse(Written.c_str());
		ASSERT_NE(Again, nullptr);
		EXPECT_EQ(Utf8(FJsonSerializer::Serialize(*Again)), Written);
	}
}

TEST(JsonTest, SetReplacesAFieldOfTheSameNameInPlace)
{
	const FJsonObjectPtr Object = Parse(R"({"a": "1", "b": "2", "A": "3"})");
	ASSERT_NE(Object, nullptr);
	// Matches both "a" and "A": the first slot takes the new name and value, and the later
	// duplicate goes, leaving A, b.
	Object->SetStringField(u"A", u"new");
	ASSERT_EQ(Object->Values.Num(), 2);
	EXPECT_EQ(Utf8(Object->Values[0].Name), "A");
	EXPECT_EQ(Utf8(Object->GetStringField(u"a")), "new");
	EXPECT_EQ(Utf8(Object->Values[1].Name), "b");
}
