// The one way a URL text becomes curl's parsed URL, inside the engine: the check of
// FUrl::Parse and the HTTP transfer both read a URL through it, so where a request may go
// and where it goes are decided by the same parse.
#pragma once

#include <curl/curl.h>

#include <string>

inline bool SetCurlUrl(CURLU* Handle, const std::string& Text)
{
	return Handle && curl_url_set(Handle, CURLUPART_URL, Text.c_str(), 0) == CURLUE_OK;
}
