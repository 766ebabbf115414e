// The controls of the test server over HTTP. Every operation answers a JSON object:
// {"ok": true, ...} on success, or status 400 with {"ok": false, "error": "..."}.
#include "tools/cloudserver/CloudTestControl.h"

#include "engine/Json.h"

#include <cmath>
#include <cstdlib>

namespace
{
// Stands in for an account field that is left out, so approve, set-save, get-save and sessions
// sent without one all act on the same account.
constexpr const char* DefaultAccount = "player";
constexpr const char* DefaultDisplayName = "Player";

FString Wide(const std::string& Utf8)
{
	return FString::FromUtf8(Utf8);
}

// The operation's fields: the JSON body's, else the query or form parameters.
class FFields
{
public:
	// Params is held by reference, so this object must not outlive the map it is built from. Json
	// may come out null, which is why each getter tests it before use.
	FFields(const std::multimap<std::string, std::string>& InParams, const std::string& Body)
		: Params(InParams), Json(FJsonSerializer::DeserializeUtf8(Body))
	{
	}

	bool Has(const char* Name) const { return (Json && Json->HasField(Wide(Name))) || Params.count(Name) > 0; }
	// A field found in the JSON body decides alone. Only without one does the text of a parameter
	// count: the form value saveData=null is null, while the JSON string "null" is ordinary text.
	bool IsNull(const char* Name) const
	{
		const FJsonValuePtr Value = Json ? Json->TryGetField(Wide(Name)) : nullptr;
		return Value ? Value->Type == EJson::Null : (Params.count(Name) > 0 && Param(Name) == "null");
	}
	// The default applies only when the name is missing. A parameter that is present but empty is
	// a value, so "account=" yields an empty account, not "player".
	std::string String(const char* Name, const std::string& Default = std::string()) const
	{
		FString Value;
		if (Json && Json->TryGetStringField(Wide(Name), Value))
		{
			return Value.ToUtf8();
		}
		return Params.count(Name) > 0 ? Param(Name) : Default;
	}
	double Number(const char* Name, double Default) const
	{
		double Value = 0;
		if (Json && Json->TryGetNumberField(Wide(Name), Value))
		{
			return Value;
		}
		if (Params.count(Name) > 0)
		{
			const std::string Text = Param(Name);
			char* End = nullptr;
			const double Parsed = std::strtod(Text.c_str(), &End);
			// The whole text must parse: "12" gives 12, while "12x" and an empty value give
			// Default. strtod also accepts "nan" and "inf", so a caller that needs a finite number
			// has to test for it.
			return End && *End == 0 && !Text.empty() ? Parsed : Default;
		}
		return Default;
	}
	// A JSON field wins over a parameter of the same name. As a parameter only the exact texts "1"
	// and "true" count, and a missing one reads as an empty string and so as false.
	bool Bool(const char* Name) const
	{
		if (Json && Json->HasField(Wide(Name)))
		{
			return Json->GetBoolField(Wide(Name));
		}
		const std::string Text = Param(Name);
		return Text == "1" || Text == "true";
	}

private:
	const std::multimap<std::string, std::string>& Params;
	FJsonObjectPtr Json;

	// Gives one value even if the name is repeated, and an empty string if it is missing. Callers
	// that must tell missing from empty check Params.count first.
	std::string Param(const char* Name) const
	{
		const auto Found = Params.find(Name);
		return Found == Params.end() ? std::string() : Found->second;
	}
};

FCloudControlAnswer Ok(FJsonObjectPtr Object = nullptr)
{
	if (!Object)
	{
		Object = std::make_shared<FJsonObject>();
	}
	// Inserted at index 0 so that "ok" stands ahead of the fields the operation has already set.
	// This changes the object passed in, so each answer needs an object of its own.
	Object->Values.Insert({u"ok", FJsonValue::MakeBoolean(true)}, 0);
	return FCloudControlAnswer{200, FJsonSerializer::Serialize(*Object).ToUtf8(), "application/json"};
}

// The status is a parameter because unusable fields answer 400 while an unknown operation answers
// 404.
FCloudControlAnswer Fail(int Status, const std::string& Error)
{
	FJsonObject Object;
	Object.SetBoolField(u"ok", false);
	Object.SetField(u"error", Str(Error));
	return FCloudControlAnswer{Status, FJsonSerializer::Serialize(Object).ToUtf8(), "application/json"};
}

FJsonValuePtr LogEntryJson(const FLoggedRequest& Entry)
{
	auto Object = std::make_shared<FJsonObject>();
	Object->SetNumberField(u"sequence", Entry.Sequence);
	Object->SetNumberField(u"arrival", Entry.ArrivalSeconds);
	Object->SetNumberField(u"answered", Entry.AnsweredSeconds);
	Object->SetField(u"method", Str(Entry.Method));
	Object->SetField(u"path", Str(Entry.Path));
	TArray<FJsonValuePtr> Headers;
	for (const auto& [Name, Value] : Entry.Headers)
	{
		// Each header becomes a [name, value] pair in an array, which keeps order and repeated
		// names; an object keyed by name could not.
		Headers.Add(FJsonValue::MakeArray({Str(Name), Str(Value)}));
	}
	Object->SetField(u"headers", FJsonValue::MakeArray(std::move(Headers)));
	Object->SetField(u"body", Str(Entry.Body));
	Object->SetBoolField(u"bodyIsJsonObject", Entry.bBodyIsJsonObject);
	auto Fields = std::make_shared<FJsonObject>();
	for (const auto& [Name, Value] : Entry.StringFields)
	{
		Fields->SetField(Wide(Name), Str(Value));
	}
	Object->SetObjectField(u"fields", Fields);
	Object->SetField(u"outcome", Str(Entry.Outcome));
	Object->SetNumberField(u"status", Entry.Status);
	Object->SetField(u"endpoint", Entry.Endpoint ? Str(CloudEndpointName(*Entry.Endpoint)) : FJsonValue::MakeNull());
	return FJsonValue::MakeObject(Object);
}

// Approves Code, or the newest code still pending when none is named.
bool ApproveCode(FCloudTestServer& Server, const std::string& Code, const std::string& Account, const std::string& Name,
	const FApprovalOptions& Options, std::string& OutCode)
{
	// A named code is tried alone, with no fall back to another one if it is refused.
	if (!Code.empty())
	{
		OutCode = Code;
		return Server.Approve(Code, Account, Name, Options);
	}
	const std::vector<std::string> Codes = Server.GetIssuedCodes();
	// Walks from the last issued code to the first and lets the result of Approve serve as the
	// pending test. With codes A, B, C and C already used, C is refused, B is approved and A is
	// left untouched.
	for (auto At = Codes.rbegin(); At != Codes.rend(); ++At)
	{
		if (Server.Approve(*At, Account, Name, Options))
		{
			OutCode = *At;
			return true;
		}
	}
	return false;
}

FCloudControlAnswer Approve(FCloudTestServer& Server, const FFields& Fields)
{
	FApprovalOptions Options;
	// Set only when the field was sent, so an absent fixedToken leaves the option at its default
	// rather than turning it into an empty token.
	if (Fields.Has("fixedToken"))
	{
		Options.FixedToken = Fields.String("fixedToken");
	}
	Options.bOmitSessionToken = Fields.Bool("omitSessionToken");
	Options.bOmitUser = Fields.Bool("omitUser");
	Options.bOmitDisplayName = Fields.Bool("omitDisplayName");
	Options.bUpperCaseStatus = Fields.Bool("upperCaseStatus");
	Options.bOtherCaseFieldNames = Fields.Bool("otherCaseFieldNames");
	Options.bUnauthenticatedAs200 = Fields.Bool("unauthenticatedAs200");
	std::string Code;
	if (!ApproveCode(Server, Fields.String("code"), Fields.String("account", DefaultAccount),
			Fields.String("displayName", DefaultDisplayName), Options, Code))
	{
		return Fail(400, "no such pending code");
	}
	auto Answer = std::make_shared<FJsonObject>();
	// Tells a caller that named no code which one was picked.
	Answer->SetField(u"code", Str(Code));
	return Ok(Answer);
}

// The fault is built and checked completely before AddFault, so a request answered with 400 leaves
// the server's faults as they were.
FCloudControlAnswer Fault(FCloudTestServer& Server, const FFields& Fields)
{
	ECloudEndpoint Endpoint;
	if (!ParseCloudEndpointName(Fields.String("endpoint"), Endpoint))
	{
		return Fail(400, "endpoint must be start, poll, get-save, put-save or logout");
	}
	FCloudFault Fault;
	const std::string Action = Fields.String("action");
	using EAction = FCloudFault::EAction;
	if (Action == "status")
	{
		Fault.Action = EAction::Status;
		Fault.Status = int(Fields.Number("status", 500));
		Fault.Body = Fields.String("body");
		// The struct's own default is passed as the fallback, so leaving contentType out changes
		// nothing.
		Fault.ContentType = Fields.String("contentType", Fault.ContentType);
		Fault.bChunked = Fields.Bool("chunked");
	}
	else if (Action == "drop")
	{
		Fault.Action = EAction::Drop;
	}
	else if (Action == "delay" || Action == "hang")
	{
		Fault.Action = Action == "delay" ? EAction::Delay : EAction::Hang;
		Fault.Milliseconds = int(Fields.Number("ms", 1000));
	}
	else if (Action == "redirect")
	{
		Fault.Action = EAction::Redirect;
		// The same "status" field serves two actions with different defaults: 500 for a plain
		// status fault, 307 here. Any code outside the four below, such as 303, is refused.
		Fault.Status = int(Fields.Number("status", 307));
		Fault.Location = Fields.String("location");
		if (Fault.Status != 301 && Fault.Status != 302 && Fault.Status != 307 && Fault.Status != 308)
		{
			return Fail(400, "a redirect is 301, 302, 307 or 308");
		}
	}
	else
	{
		return Fail(400, "action must be status, drop, delay, hang or redirect");
	}
	// Read for every action, and a fault that names no count gets 1.
	Fault.Times = int(Fields.Number("times", 1));
	Server.AddFault(Endpoint, Fault);
	return Ok();
}

FCloudControlAnswer StartOptions(FCloudTestServer& Server, const FFields& Fields)
{
	// Starts from the defaults on each request, not from the options set earlier. A request must
	// therefore carry every option it wants, and one without fields puts both back to their
	// defaults.
	FStartOptions Options;
	using EField = FStartOptions::EField;
	// Omission is tested before null, and null before a value: omitExpiresIn=1 together with
	// expiresIn=null leaves the field out. The verify URL below follows the same order.
	if (Fields.Bool("omitExpiresIn"))
	{
		Options.ExpiresInField = EField::Omitted;
	}
	else if (Fields.IsNull("expiresIn"))
	{
		Options.ExpiresInField = EField::Null;
	}
	else
	{
		Options.ExpiresIn = Fields.Number("expiresIn", Options.ExpiresIn);
	}
	if (Fields.Bool("omitVerifyUrl"))
	{
		Options.VerifyUrlField = EField::Omitted;
	}
	else if (Fields.IsNull("verifyUrl"))
	{
		Options.VerifyUrlField = EField::Null;
	}
	else if (Fields.Has("verifyUrl"))
	{
		Options.VerifyUrl = Fields.String("verifyUrl");
	}
	Server.SetStartOptions(Options);
	return Ok();
}

FCloudControlAnswer NoSaveForm(FCloudTestServer& Server, const FFields& Fields)
{
	const std::string Form = Fields.String("form");
	if (Form == "null")
	{
		Server.SetNoSaveForm(FCloudTestServer::ENoSaveForm::Null);
	}
	else if (Form == "omitted")
	{
		Server.SetNoSaveForm(FCloudTestServer::ENoSaveForm::Omitted);
	}
	else if (Form == "empty")
	{
		Server.SetNoSaveForm(FCloudTestServer::ENoSaveForm::Empty);
	}
	else
	{
		// A missing form reads as an empty string and ends here too, before any setter has run.
		return Fail(400, "form must be null, omitted or empty");
	}
	return Ok();
}

FCloudControlAnswer Log(FCloudTestServer& Server)
{
	TArray<FJsonValuePtr> Entries;
	for (const FLoggedRequest& Entry : Server.GetLog())
	{
		Entries.Add(LogEntryJson(Entry));
	}
	auto Answer = std::make_shared<FJsonObject>();
	Answer->SetField(u"requests", FJsonValue::MakeArray(std::move(Entries)));
	return Ok(Answer);
}

FJsonValuePtr StringArray(const std::vector<std::string>& Texts)
{
	TArray<FJsonValuePtr> Values;
	for (const std::string& Text : Texts)
	{
		Values.Add(Str(Text));
	}
	return FJsonValue::MakeArray(std::move(Values));
}

// The approve button of the verify page, for trying the game by hand.
FCloudControlAnswer ApproveFromPage(FCloudTestServer& Server, const FFields& Fields)
{
	std::string Code;
	const bool bApproved =
		ApproveCode(Server, Fields.String("code"), DefaultAccount, Fields.String("name", DefaultDisplayName), {}, Code);
	return FCloudControlAnswer{bApproved ? 200 : 400,
		bApproved ? "<!doctype html><p>Approved. Go back to the game.</p>\n"
				  : "<!doctype html><p>That code is not pending (expired or already used).</p>\n",
		"text/html; charset=utf-8"};
}
}

FJsonValuePtr Str(const std::string& Utf8)
{
	return FJsonValue::MakeString(FString::FromUtf8(Utf8));
}

// These words are both what the log prints and what a fault request must send, since
// ParseCloudEndpointName compares against them. Changing one changes both directions.
const char* CloudEndpointName(ECloudEndpoint Endpoint)
{
	switch (Endpoint)
	{
	case ECloudEndpoint::Start: return "start";
	case ECloudEndpoint::Poll: return "poll";
	case ECloudEndpoint::GetSave: return "get-save";
	case ECloudEndpoint::PutSave: return "put-save";
	case ECloudEndpoint::Logout: return "logout";
	}
	return "";
}

// Out is written only on success, so a caller may pass an uninitialised variable but must not read
// it after false.
bool ParseCloudEndpointName(const std::string& Name, ECloudEndpoint& Out)
{
	// A new endpoint has to be added to this list as well as to the switch above; otherwise the
	// log could print a name that a fault request cannot use.
	for (const ECloudEndpoint Endpoint : {ECloudEndpoint::Start, ECloudEndpoint::Poll, ECloudEndpoint::GetSave,
			 ECloudEndpoint::PutSave, ECloudEndpoint::Logout})
	{
		if (Name == CloudEndpointName(Endpoint))
		{
			Out = Endpoint;
			return true;
		}
	}
	return false;
}

FCloudControlAnswer HandleCloudTestControl(FCloudTestServer& Server, const std::string& Path,
	const std::multimap<std::string, std::string>& Params, const std::string& Body)
{
	const FFields Fields(Params, Body);
	if (Path == "/verify")
	{
		return ApproveFromPage(Server, Fields);
	}
	// The prefix is cut off by length, not compared, so callers must pass only "/verify" or a path
	// that begins with "/__test/". "/__test/log" becomes "log".
	const std::string Operation = Path.substr(std::string("/__test/").size());
	if (Operation == "reset")
	{
		Server.Reset();
		return Ok();
	}
	if (Operation == "approve")
	{
		return Approve(Server, Fields);
	}
	if (Operation == "expire-code")
	{
		return Server.ExpireCode(Fields.String("code")) ? Ok() : Fail(400, "no such code");
	}
	if (Operation == "expire-session")
	{
		// One argument carries either a token or an account name; a token wins when both are sent.
		Server.ExpireSession(Fields.Has("token") ? Fields.String("token") : Fields.String("account", DefaultAccount));
		return Ok();
	}
	if (Operation == "set-save")
	{
		const std::string Account = Fields.String("account", DefaultAccount);
		// Null and missing both remove the save, whereas an empty string is stored as a save with
		// no content. To store the word null itself, send it as a JSON string.
		if (Fields.IsNull("saveData") || !Fields.Has("saveData"))
		{
			Server.SetSave(Account, std::nullopt);
		}
		else
		{
			Server.SetSave(Account, Fields.String("saveData"));
		}
		return Ok();
	}
	if (Operation == "get-save")
	{
		const std::string Account = Fields.String("account", DefaultAccount);
		const std::optional<std::string> Save = Server.GetSave(Account);
		auto Answer = std::make_shared<FJsonObject>();
		// Null means that the account has no save, which keeps it distinct from a save that is an
		// empty string.
		Answer->SetField(u"saveData", Save ? Str(*Save) : FJsonValue::MakeNull());
		Answer->SetNumberField(u"puts", Server.GetPutCount(Account));
		return Ok(Answer);
	}
	if (Operation == "log")
	{
		return Log(Server);
	}
	if (Operation == "set-clock")
	{
		// NAN as the default sends a missing or malformed offset into the same check that refuses
		// infinite ones. Zero and negative offsets pass.
		const double Offset = Fields.Number("offset", NAN);
		if (!std::isfinite(Offset))
		{
			return Fail(400, "offset must be a number of seconds");
		}
		Server.SetClockOffset(Offset);
		return Ok();
	}
	if (Operation == "fault")
	{
		return Fault(Server, Fields);
	}
	if (Operation == "clear-faults")
	{
		Server.ClearFaults();
		return Ok();
	}
	if (Operation == "start-options")
	{
		return StartOptions(Server, Fields);
	}
	if (Operation == "no-save-form")
	{
		return NoSaveForm(Server, Fields);
	}
	if (Operation == "codes")
	{
		auto Answer = std::make_shared<FJsonObject>();
		Answer->SetField(u"codes", StringArray(Server.GetIssuedCodes()));
		return Ok(Answer);
	}
	if (Operation == "sessions")
	{
		auto Answer = std::make_shared<FJsonObject>();
		Answer->SetField(u"tokens", StringArray(Server.GetSessionTokens(Fields.String("account", DefaultAccount))));
		return Ok(Answer);
	}
	return Fail(404, "no such control: " + Operation);
}
