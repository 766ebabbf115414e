// What goes on the wire, as the test service logged it: method, path, headers and body
// of the five requests, and which base URL the command line gives.
#include "CloudTestSupport.h"

#include "engine/Json.h"

namespace
{
class CloudRequestsTest : public FCloudClientTest
{
};

// The body as a JSON object with exactly these string fields.
void ExpectJsonBody(const FLoggedRequest& Request, const std::vector<std::pair<std::string, std::string>>& Fields)
{
	const FJsonObjectPtr Body = FJsonSerializer::Deserialize(FString::FromUtf8(Request.Body));
	ASSERT_TRUE(Body) << Request.Path << ": not a JSON object: " << Request.Body;
	EXPECT_EQ(Body->Values.Num(), int32(Fields.size())) << Request.Body;
	for (const auto& [Name, Value] : Fields)
	{
		FString Got;
		ASSERT_TRUE(Body->TryGetStringField(FString::FromUtf8(Name), Got)) << Name << " in " << Request.Body;
		EXPECT_EQ(Got.ToUtf8(), Value);
	}
}

// Index of the first header of that name, -1 when absent.
int32 HeaderIndex(const FLoggedRequest& Request, const std::string& Name)
{
	for (size_t I = 0; I < Request.Headers.size(); ++I)
	{
		if (FString::FromUtf8(Request.Headers[I].first).Equals(FString::FromUtf8(Name), ESearchCase::IgnoreCase))
		{
			return int32(I);
		}
	}
	return -1;
}

bool IsLowerHex(const std::string& Text)
{
	for (char C : Text)
	{
		if (!((C >= '0' && C <= '9') || (C >= 'a' && C <= 'f')))
		{
			return false;
		}
	}
	return !Text.empty();
}

TEST_F(CloudRequestsTest, TheFiveRequestsOnTheWire)
{
	MakeClient();
	Client->StartLink();
	SettleHttp();
	ASSERT_TRUE(Client->IsLinking());
	const std::string DeviceToken = FCloudClientProbe::DeviceToken(*Client).ToUtf8();
	ASSERT_TRUE(Server.Approve(LastCode(), "acct", "Alice"));
	Step(26);
	ASSERT_TRUE(Client->IsSignedIn());
	const std::string Token = FCloudClientProbe::SessionToken(*Client).ToUtf8();
	EXPECT_EQ(Token.size(), 64u);
	EXPECT_TRUE(IsLowerHex(Token));

	// A character above 127 crosses as UTF-8 and comes back byte for byte.
	const std::string SaveText = "v=3;game=1;s0.game=1;s0.name=Zo\xC3\xA9;s0.ts=1000";
	Client->QueueUpload(FString::FromUtf8(SaveText));
	Step(20);
	Client->SignOut();
	SettleHttp();

	struct FShape
	{
		ECloudEndpoint Endpoint;
		const char* Method;
		const char* Path;
		bool bJson;   // Content-Type: application/json
		bool bBearer; // Authorization: Bearer <token>
		std::vector<std::pair<std::string, std::string>> Fields; // empty: no body
	} Shapes[] = {
		{ECloudEndpoint::Start, "POST", "/api/auth/device/start", true, false, {{"platform", "Linux"}}},
		{ECloudEndpoint::Poll, "POST", "/api/auth/device/poll", true, false, {{"deviceToken", DeviceToken}}},
		{ECloudEndpoint::GetSave, "GET", "/api/save", false, true, {}},
		{ECloudEndpoint::PutSave, "PUT", "/api/save", true, true, {{"saveData", SaveText}}},
		{ECloudEndpoint::Logout, "POST", "/api/auth/logout", false, true, {}},
	};
	for (const FShape& S : Shapes)
	{
		SCOPED_TRACE(S.Path + std::string(" ") + S.Method);
		const std::vector<FLoggedRequest> Log = Server.GetLog(S.Endpoint);
		ASSERT_EQ(Log.size(), 1u);
		const FLoggedRequest& R = Log[0];
		EXPECT_EQ(R.Method, S.Method);
		EXPECT_EQ(R.Path, S.Path);
		EXPECT_EQ(R.Header("Content-Type"), S.bJson ? std::optional<std::string>("application/json") : std::nullopt);
		EXPECT_EQ(R.Header("Authorization"), S.bBearer ? std::optional<std::string>("Bearer " + Token) : std::nullopt);
		EXPECT_FALSE(R.Header("Expect").has_value());
		if (S.Fields.empty())
		{
			EXPECT_TRUE(R.Body.empty()) << R.Body;
		}
		else
		{
			ExpectJsonBody(R, S.Fields);
		}
		if (S.bJson && S.bBearer)
		{
			EXPECT_LT(HeaderIndex(R, "Content-Type"), HeaderIndex(R, "Authorization"));
		}
	}
	EXPECT_EQ(Server.GetSave("acct").value_or(""), SaveText);
}

TEST_F(CloudRequestsTest, BaseUrlFromTheCommandLine)
{
	const std::string Port = std::to_string(Server.GetPort());
	const std::string Loopback = "http://127.0.0.1:" + Port;
	const std::string DefaultUrl = UnreachableDefaultUrl.ToUtf8();
	struct FCase
	{
		std::string Option; // "" : none at all
		std::string BaseUrl;
	} Cases[] = {
		{"", DefaultUrl},
		{"-CloudUrl=" + Loopback + "///", Loopback},
		{"-cloudurl=" + Loopback, Loopback},
		{"-CloudUrl=http://localhost:" + Port, "http://localhost:" + Port},
		{"-CloudUrl=https://cloud.example.org/base/", "https://cloud.example.org/base"},
		{"-CloudUrl=", DefaultUrl},
		{"-CloudUrl=///", ""},
		// Addresses a token must never go to keep the default.
		{"-CloudUrl=http://example.invalid", DefaultUrl},
		{"-CloudUrl=ftp://127.0.0.1:" + Port, DefaultUrl},
		{"-CloudUrl=https://u:p@cloud.example.org", DefaultUrl},
		{"-CloudUrl=https://cloud.example.org/?k=1", DefaultUrl},
		{"-CloudUrl=https://cloud.example.org/#top", DefaultUrl},
		{"-CloudUrl=cloud.example.org", DefaultUrl},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Option);
		FScopedCommandLine Line(LineWithoutCloudUrl + u" " + FString::FromUtf8(C.Option));
		MakeClient();
		EXPECT_EQ(FCloudClientProbe::BaseUrl(*Client).ToUtf8(), C.BaseUrl);
	}
}

TEST_F(CloudRequestsTest, AnEmptyBaseUrlReachesNothing)
{
	FScopedCommandLine Line(LineWithoutCloudUrl + u" -CloudUrl=///");
	MakeClient();
	Client->StartLink();
	SettleHttp();
	// The message names the built-in service, not the option.
	EXPECT_EQ(LastStatus(), "COULD NOT REACH " + DefaultHostInMessages);
	EXPECT_FALSE(FCloudClientProbe::IsBusy(*Client));
	EXPECT_EQ(Server.GetRequestCount(), 0);
}

TEST_F(CloudRequestsTest, TheDefaultServiceIsTheBuildSetting)
{
	// Without the test's replacement the built-in address is an https one of the build.
	FFuzzleCloudClient::SetDefaultBaseUrlForTesting(FString());
	const std::string BuiltIn = FFuzzleCloudClient::GetDefaultBaseUrl().ToUtf8();
	FFuzzleCloudClient::SetDefaultBaseUrlForTesting(UnreachableDefaultUrl);
	EXPECT_EQ(BuiltIn.rfind("https://", 0), 0u) << BuiltIn;
	EXPECT_NE(BuiltIn.back(), '/');
	EXPECT_EQ(FFuzzleCloudClient::GetDefaultBaseUrl().ToUtf8(), UnreachableDefaultUrl.ToUtf8());
}
}
