// The JSON object model: values, objects, a reader and a pretty writer, in the engine's
// style. Parsing never throws and never aborts: bad text gives no object.
//
// Field lookup rules (the service's answers rely on them):
// - names are matched ignoring ASCII letter case;
// - when several fields match, the one that comes last in the text wins;
// - a field of the wrong JSON type counts as missing for the typed getters;
// - GetBoolField is true only for a JSON true.
#pragma once

#include "engine/Containers.h"
#include "engine/FString.h"

#include <memory>
#include <string_view>

class FJsonObject;
class FJsonValue;
using FJsonObjectPtr = std::shared_ptr<FJsonObject>;
using FJsonValuePtr = std::shared_ptr<FJsonValue>;

enum class EJson : uint8
{
	None,
	Null,
	String,
	Number,
	Boolean,
	Array,
	Object,
};

class FJsonValue
{
public:
	static FJsonValuePtr MakeNull();
	static FJsonValuePtr MakeString(const FString& Value);
	static FJsonValuePtr MakeNumber(double Value);
	static FJsonValuePtr MakeBoolean(bool Value);
	static FJsonValuePtr MakeArray(TArray<FJsonValuePtr> Values);
	static FJsonValuePtr MakeObject(FJsonObjectPtr Value);

	EJson Type = EJson::None;
	FString String;
	double Number = 0.0;
	bool bBoolean = false;
	TArray<FJsonValuePtr> Array;
	FJsonObjectPtr Object;
};

class FJsonObject
{
public:
	// Fields in the order of the text (or of the Set calls), duplicates kept.
	struct FField
	{
		FString Name;
		FJsonValuePtr Value;
	};
	TArray<FField> Values;

	bool HasField(const FString& Name) const;
	// The winning field (see the lookup rules), or null.
	FJsonValuePtr TryGetField(const FString& Name) const;

	bool TryGetStringField(const FString& Name, FString& Out) const;
	// The string, or empty when missing or not a string.
	FString GetStringField(const FString& Name) const;
	bool TryGetNumberField(const FString& Name, double& Out) const;
	// True only for a JSON true.
	bool GetBoolField(const FString& Name) const;
	// The object, or null when missing or not an object.
	bool TryGetObjectField(const FString& Name, FJsonObjectPtr& Out) const;

	// Sets a string field, replacing a field of the same name (ignoring case) in place.
	void SetStringField(const FString& Name, const FString& Value);
	// The same for a value of any type (a null Value sets a JSON null).
	void SetField(const FString& Name, FJsonValuePtr Value);
	void SetNumberField(const FString& Name, double Value);
	void SetBoolField(const FString& Name, bool Value);
	void SetObjectField(const FString& Name, FJsonObjectPtr Value);
};

struct FJsonSerializer
{
	// Objects and arrays nested deeper than this do not parse (the reader stays bounded).
	static constexpr int32 MaxDepth = 64;

	// Parses Text; null when it does not parse or its root is not an object.
	static FJsonObjectPtr Deserialize(const FString& Text);
	// The same from UTF-8 bytes as they came off the wire (bad UTF-8 does not parse).
	static FJsonObjectPtr DeserializeUtf8(std::string_view Utf8);
	// The pretty form: CR LF line ends, one TAB of indent per level, ": " between a
	// name and its value; characters above 127 are written as they are (UTF-16 in the
	// FString, UTF-8 on the wire). An empty object or array is "{}" or "[]"; a number
	// that is not finite is written null.
	static FString Serialize(const FJsonObject& Object);
};
