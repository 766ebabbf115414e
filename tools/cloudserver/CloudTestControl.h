// The test server's controls over HTTP (under /__test/, and the approve button of the
// verify page), for the executable: each maps onto a method of FCloudTestServer.
#pragma once

#include "tools/cloudserver/CloudTestServer.h"

#include "engine/Json.h"

#include <map>
#include <string>

struct FCloudControlAnswer
{
	int Status = 200;
	std::string Body;
	std::string ContentType = "application/json";
};

// Params: the query (and a form body's) parameters; Body: the raw body, a JSON object
// whose fields win over the parameters of the same name.
FCloudControlAnswer HandleCloudTestControl(FCloudTestServer& Server, const std::string& Path,
	const std::multimap<std::string, std::string>& Params, const std::string& Body);

// "start", "poll", "get-save", "put-save", "logout".
const char* CloudEndpointName(ECloudEndpoint Endpoint);
bool ParseCloudEndpointName(const std::string& Name, ECloudEndpoint& Out);

// A JSON string from UTF-8 text, for the answers of the service and of its controls.
FJsonValuePtr Str(const std::string& Utf8);
