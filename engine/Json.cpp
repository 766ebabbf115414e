// The JSON model over nlohmann-json's SAX reader: the reader reports fields in text
// order, so duplicates are kept as they came and the lookup can let the last one win.
// The SAX reader keeps its own nesting on the heap; our builder caps the depth, so no
// text, however deep, runs the stack out.
#include "engine/Json.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace
{
using FNlohmannJson = nlohmann::json;

// Builds the value tree from the reader's events; an event that returns false ends the parse as
// failed. For {"a":[1]}, start_object makes the object the root and opens it, key stores "a",
// start_array adds an array under "a" and opens it, the number goes into that array, and the two
// end events empty the stack again.
class FJsonBuilder : public nlohmann::json_sax<FNlohmannJson>
{
public:
	// After a failed parse this may hold a half-built tree, so it counts only when sax_parse
	// returned true.
	FJsonValuePtr Root;

	bool null() override { return Put(FJsonValue::MakeNull()); }
	bool boolean(bool Value) override { return Put(FJsonValue::MakeBoolean(Value)); }
	// Numbers are kept as doubles, so integers beyond 2^53 may be rounded: 9007199254740993
	// becomes 9007199254740992.
	bool number_integer(number_integer_t Value) override { return Put(FJsonValue::MakeNumber(double(Value))); }
	bool number_unsigned(number_unsigned_t Value) override { return Put(FJsonValue::MakeNumber(double(Value))); }
	bool number_float(number_float_t Value, const string_t&) override { return Put(FJsonValue::MakeNumber(Value)); }
	bool string(string_t& Value) override { return Put(FJsonValue::MakeString(FString::FromUtf8(Value))); }
	bool binary(binary_t&) override { return false; }

	bool start_object(std::size_t) override
	{
		return Open(FJsonValue::MakeObject(std::make_shared<FJsonObject>()));
	}
	bool key(string_t& Name) override
	{
		PendingName = FString::FromUtf8(Name);
		return true;
	}
	bool end_object() override { return Close(); }
	bool start_array(std::size_t) override { return Open(FJsonValue::MakeArray({})); }
	bool end_array() override { return Close(); }
	bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
	// The path from the root to the innermost open container, sharing ownership of the nodes with
	// the tree.
	TArray<FJsonValuePtr> OpenContainers;
	// One name serves all depths: a value follows its key directly, and Put uses the name before a
	// nested key can overwrite it.
	FString PendingName;

	// Adds a finished value to the innermost open container, or makes it the root.
	bool Put(FJsonValuePtr Value)
	{
		// Only the top-level value meets an empty stack.
		if (OpenContainers.IsEmpty())
		{
			Root = std::move(Value);
			return true;
		}
		FJsonValue& Parent = *OpenContainers.Last();
		if (Parent.Type == EJson::Object)
		{
			// Added without a search for the same name, which keeps duplicates in text order for
			// TryGetField to choose from.
			Parent.Object->Values.Add({PendingName, std::move(Value)});
		}
		else
		{
			Parent.Array.Add(std::move(Value));
		}
		return true;
	}
	bool Open(FJsonValuePtr Container)
	{
		// Checked before anything is added: with MaxDepth containers open, one more fails the
		// whole parse, while plain values at that depth still pass.
		if (OpenContainers.Num() >= FJsonSerializer::MaxDepth)
		{
			return false;
		}
		// The container joins its parent while still empty. Tree and stack share the same node, so
		// what is added through the stack later shows up in the tree.
		Put(Container);
		OpenContainers.Add(std::move(Container));
		return true;
	}
	bool Close()
	{
		// The reader pairs each end event with a start event that succeeded, so the stack is not
		// empty here.
		OpenContainers.RemoveAt(OpenContainers.Num() - 1);
		return true;
	}
};

void AppendIndent(FString& Out, int32 Depth)
{
	for (int32 I = 0; I < Depth; ++I)
	{
		Out.AppendChar(u'\t');
	}
}

// Escapes quotes, backslashes and control characters below 0x20; all other UTF-16 units, non-ASCII
// ones included, are copied as they are.
void AppendQuoted(FString& Out, const FString& Text)
{
	static constexpr char Hex[] = "0123456789abcdef";
	Out.AppendChar(u'"');
	for (int32 I = 0; I < Text.Len(); ++I)
	{
		const TCHAR C = Text[I];
		switch (C)
		{
		case u'"': Out += u"\\\""; break;
		case u'\\': Out += u"\\\\"; break;
		case u'\b': Out += u"\\b"; break;
		case u'\f': Out += u"\\f"; break;
		case u'\n': Out += u"\\n"; break;
		case u'\r': Out += u"\\r"; break;
		case u'\t': Out += u"\\t"; break;
		default:
			if (C < 0x20)
			{
				Out += u"\\u00";
				Out.AppendChar(TCHAR(Hex[C >> 4]));
				Out.AppendChar(TCHAR(Hex[C & 15]));
			}
			else
			{
				Out.AppendChar(C);
			}
		}
	}
	Out.AppendChar(u'"');
}

void AppendNumber(FString& Out, double Value)
{
	if (!std::isfinite(Value))
	{
		// JSON has no NaN or infinity. Such a number reads back as null, which TryGetNumberField
		// then treats as missing.
		Out += u"null";
		return;
	}
	// Negative zero is written as 0, as JavaScript writes it: "-0" would read back as the
	// integer 0 anyway.
	if (Value == 0.0)
	{
		Value = 0.0;
	}
	// The shortest text that reads back as the same double, in the C locale's form.
	char Buffer[64];
	// to_chars writes no terminating zero, so the length comes from Result.ptr. The shortest form
	// of a double takes at most 24 characters, well within the buffer.
	const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
	Out += FString::FromAscii(std::string_view(Buffer, size_t(Result.ptr - Buffer)));
}

// Declared ahead because objects and values write each other recursively.
void AppendValue(FString& Out, const FJsonValue* Value, int32 Depth);

// The caller has already written what precedes the brace; Depth is the level of the closing brace,
// and fields go one tab deeper. Fields are written in stored order, duplicates included.
void AppendObject(FString& Out, const FJsonObject& Object, int32 Depth)
{
	if (Object.Values.IsEmpty())
	{
		Out += u"{}";
		return;
	}
	Out += u"{\r\n";
	for (int32 I = 0; I < Object.Values.Num(); ++I)
	{
		AppendIndent(Out, Depth + 1);
		AppendQuoted(Out, Object.Values[I].Name);
		Out += u": ";
		AppendValue(Out, Object.Values[I].Value.get(), Depth + 1);
		Out += I + 1 < Object.Values.Num() ? u",\r\n" : u"\r\n";
	}
	AppendIndent(Out, Depth);
	Out.AppendChar(u'}');
}

// Recurses once per nesting level, so a tree built by hand must not contain itself. A null pointer
// is written as null, which keeps the text valid.
void AppendValue(FString& Out, const FJsonValue* Value, int32 Depth)
{
	if (!Value)
	{
		Out += u"null";
		return;
	}
	switch (Value->Type)
	{
	case EJson::String: AppendQuoted(Out, Value->String); break;
	case EJson::Number: AppendNumber(Out, Value->Number); break;
	case EJson::Boolean: Out += Value->bBoolean ? u"true" : u"false"; break;
	case EJson::Object:
		if (Value->Object)
		{
			AppendObject(Out, *Value->Object, Depth);
		}
		else
		{
			// MakeObject does not produce this state; it takes a value whose members were set
			// directly.
			Out += u"null";
		}
		break;
	case EJson::Array:
		if (Value->Array.IsEmpty())
		{
			Out += u"[]";
			break;
		}
		Out += u"[\r\n";
		for (int32 I = 0; I < Value->Array.Num(); ++I)
		{
			AppendIndent(Out, Depth + 1);
			AppendValue(Out, Value->Array[I].get(), Depth + 1);
			Out += I + 1 < Value->Array.Num() ? u",\r\n" : u"\r\n";
		}
		AppendIndent(Out, Depth);
		Out.AppendChar(u']');
		break;
	case EJson::None:
	case EJson::Null: Out += u"null"; break;
	}
}
}

FJsonValuePtr FJsonValue::MakeNull()
{
	auto Value = std::make_shared<FJsonValue>();
	Value->Type = EJson::Null;
	return Value;
}

FJsonValuePtr FJsonValue::MakeString(const FString& String)
{
	auto Value = std::make_shared<FJsonValue>();
	Value->Type = EJson::String;
	Value->String = String;
	return Value;
}

FJsonValuePtr FJsonValue::MakeNumber(double Number)
{
	auto Value = std::make_shared<FJsonValue>();
	Value->Type = EJson::Number;
	Value->Number = Number;
	return Value;
}

FJsonValuePtr FJsonValue::MakeBoolean(bool bBoolean)
{
	auto Value = std::make_shared<FJsonValue>();
	Value->Type = EJson::Boolean;
	Value->bBoolean = bBoolean;
	return Value;
}

FJsonValuePtr FJsonValue::MakeArray(TArray<FJsonValuePtr> Values)
{
	auto Value = std::make_shared<FJsonValue>();
	Value->Type = EJson::Array;
	Value->Array = std::move(Values);
	return Value;
}

FJsonValuePtr FJsonValue::MakeObject(FJsonObjectPtr Object)
{
	if (!Object)
	{
		// A null object becomes a JSON null, so an object value made here has an object behind it,
		// as the builder's Put needs.
		return MakeNull();
	}
	auto Value = std::make_shared<FJsonValue>();
	Value->Type = EJson::Object;
	Value->Object = std::move(Object);
	return Value;
}

bool FJsonObject::HasField(const FString& Name) const
{
	// A field that holds a JSON null counts as present, since its value is still a node.
	return TryGetField(Name) != nullptr;
}

// Searches from the end so that the last duplicate wins, ignoring case: in {"a":1,"A":2} both "a"
// and "A" find 2. The result is shared with the object, so changes to it show there.
FJsonValuePtr FJsonObject::TryGetField(const FString& Name) const
{
	for (int32 I = Values.Num() - 1; I >= 0; --I)
	{
		if (Values[I].Name.Equals(Name, ESearchCase::IgnoreCase))
		{
			return Values[I].Value;
		}
	}
	return nullptr;
}

namespace
{
// The winning field when it has that type, else null: a field of the wrong type counts
// as missing.
FJsonValuePtr FieldOfType(const FJsonObject& Object, const FString& Name, EJson Type)
{
	FJsonValuePtr Value = Object.TryGetField(Name);
	return Value && Value->Type == Type ? Value : nullptr;
}
}

// Out stays untouched on failure, so a caller can preset a default.
bool FJsonObject::TryGetStringField(const FString& Name, FString& Out) const
{
	const FJsonValuePtr Value = FieldOfType(*this, Name, EJson::String);
	if (Value)
	{
		Out = Value->String;
	}
	return Value != nullptr;
}

// Returns "" for a missing field and for one of another type; TryGetStringField tells these from a
// truly empty string.
FString FJsonObject::GetStringField(const FString& Name) const
{
	FString Out;
	TryGetStringField(Name, Out);
	return Out;
}

// No conversion takes place: the string "5" is not a number, and Out then keeps its value.
bool FJsonObject::TryGetNumberField(const FString& Name, double& Out) const
{
	const FJsonValuePtr Value = FieldOfType(*this, Name, EJson::Number);
	if (Value)
	{
		Out = Value->Number;
	}
	return Value != nullptr;
}

// Only a JSON true gives true; the number 1 and the string "true" give false.
bool FJsonObject::GetBoolField(const FString& Name) const
{
	const FJsonValuePtr Value = FieldOfType(*this, Name, EJson::Boolean);
	return Value && Value->bBoolean;
}

bool FJsonObject::TryGetObjectField(const FString& Name, FJsonObjectPtr& Out) const
{
	const FJsonValuePtr Value = FieldOfType(*this, Name, EJson::Object);
	// Unlike the string and number lookups, this one clears Out when nothing is found.
	Out = Value ? Value->Object : nullptr;
	return Out != nullptr;
}

// The first match keeps its position but takes the new spelling and value. Setting "A" to 4 in
// {"a":1,"b":2,"a":3} leaves {"A":4,"b":2}; an unknown name is appended.
void FJsonObject::SetField(const FString& Name, FJsonValuePtr Value)
{
	if (!Value)
	{
		// Passing null stores a JSON null; it does not remove the field.
		Value = FJsonValue::MakeNull();
	}
	for (int32 I = 0; I < Values.Num(); ++I)
	{
		if (Values[I].Name.Equals(Name, ESearchCase::IgnoreCase))
		{
			// One field per name from here on: later duplicates of a parsed text go.
			Values[I] = {Name, std::move(Value)};
			// Runs backwards so that a removal does not shift entries still to be checked, and
			// stops before the field just written.
			for (int32 J = Values.Num() - 1; J > I; --J)
			{
				if (Values[J].Name.Equals(Name, ESearchCase::IgnoreCase))
				{
					Values.RemoveAt(J);
				}
			}
			return;
		}
	}
	Values.Add({Name, std::move(Value)});
}

void FJsonObject::SetStringField(const FString& Name, const FString& Value)
{
	SetField(Name, FJsonValue::MakeString(Value));
}

void FJsonObject::SetNumberField(const FString& Name, double Value)
{
	SetField(Name, FJsonValue::MakeNumber(Value));
}

void FJsonObject::SetBoolField(const FString& Name, bool Value)
{
	SetField(Name, FJsonValue::MakeBoolean(Value));
}

void FJsonObject::SetObjectField(const FString& Name, FJsonObjectPtr Value)
{
	// The object is shared, not copied, so later changes through the caller's pointer show up
	// here. A null pointer is stored as a JSON null.
	SetField(Name, FJsonValue::MakeObject(std::move(Value)));
}

FJsonObjectPtr FJsonSerializer::Deserialize(const FString& Text)
{
	return DeserializeUtf8(Text.ToUtf8());
}

FJsonObjectPtr FJsonSerializer::DeserializeUtf8(std::string_view Utf8)
{
	FJsonBuilder Builder;
	// Strict: the whole text is one value; errors come back through the builder, never
	// as exceptions.
	const bool bParsed = FNlohmannJson::sax_parse(Utf8.begin(), Utf8.end(), &Builder,
		nlohmann::detail::input_format_t::json, true, false);
	// Valid JSON is not enough: a top-level array or plain value, such as [1], also gives null.
	if (!bParsed || !Builder.Root || Builder.Root->Type != EJson::Object)
	{
		return nullptr;
	}
	// Shared ownership keeps the object alive after the builder is gone.
	return Builder.Root->Object;
}

// Lines end in CRLF, with none after the last brace; an object without fields gives just {}.
FString FJsonSerializer::Serialize(const FJsonObject& Object)
{
	FString Out;
	AppendObject(Out, Object, 0);
	return Out;
}
