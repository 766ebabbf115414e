// One request sent through an HTTP module and pumped to its end, for tests of the
// module itself and of the cloud test server.
#pragma once

#include "engine/Http.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

struct FHttpOutcome
{
	bool bCompleted = false;
	bool bConnected = false;
	bool bHasResponse = false;
	int32 Code = 0;
	FString Body;
	FHttpResponsePtr Response;
};

struct FHttpCall
{
	FString Verb = u"GET";
	FString Url;
	std::vector<std::pair<FString, FString>> Headers;
	bool bHasBody = false;
	FString Body;
};

// Starts Call on Module; the outcome fills in when its completion runs.
inline std::shared_ptr<FHttpOutcome> StartCall(FHttpModule& Module, const FHttpCall& Call)
{
	auto Outcome = std::make_shared<FHttpOutcome>();
	const FHttpRequestPtr Request = Module.CreateRequest();
	Request->SetURL(Call.Url);
	Request->SetVerb(Call.Verb);
	for (const auto& [Name, Value] : Call.Headers)
	{
		Request->SetHeader(Name, Value);
	}
	if (Call.bHasBody)
	{
		Request->SetContentAsString(Call.Body);
	}
	Request->OnProcessRequestComplete() = [Outcome](FHttpRequestPtr, FHttpResponsePtr Response, bool bConnected) {
		Outcome->bCompleted = true;
		Outcome->bConnected = bConnected;
		Outcome->bHasResponse = Response != nullptr;
		if (Response)
		{
			Outcome->Code = Response->GetResponseCode();
			Outcome->Body = Response->GetContentAsString();
		}
		Outcome->Response = Response;
	};
	Request->ProcessRequest();
	return Outcome;
}

// Sends Call and pumps until it completed (at most MaxSeconds).
inline FHttpOutcome SendCall(FHttpModule& Module, const FHttpCall& Call, double MaxSeconds = 10.0)
{
	const std::shared_ptr<FHttpOutcome> Outcome = StartCall(Module, Call);
	Module.Flush(MaxSeconds);
	EXPECT_TRUE(Outcome->bCompleted) << "no completion within " << MaxSeconds << " s: " << Call.Url.ToUtf8();
	return *Outcome;
}
