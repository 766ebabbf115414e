// A loopback cloud-save service for tests and local trials: the five endpoints the game
// calls, held in memory, with controls to approve or expire codes and sessions, set and
// read saves, read the request log, and inject faults per endpoint. It binds loopback
// addresses only and serves on its own threads; every method here is thread-safe.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

enum class ECloudEndpoint : uint8_t
{
	Start,   // POST /api/auth/device/start
	Poll,    // POST /api/auth/device/poll
	GetSave, // GET /api/save
	PutSave, // PUT /api/save
	Logout,  // POST /api/auth/logout
};

struct FCloudFault
{
	enum class EAction : uint8_t
	{
		Status,   // answer Status with Body (raw; Content-Type application/json unless ContentType says otherwise)
		Drop,     // read the request, close the connection without a reply
		Delay,    // wait Milliseconds, then answer normally
		Hang,     // hold the connection open Milliseconds (at most 30000) without answering, then close it
		Redirect, // answer Status (301, 302, 307, 308) with Location
	};
	EAction Action = EAction::Status;
	int Status = 500;
	std::string Body;
	std::string ContentType = "application/json";
	int Milliseconds = 0;
	std::string Location;
	int Times = 1; // -1: every request from now on
	bool bChunked = false; // Status: the body sent in chunks, with no Content-Length

	// The common faults in one call each.
	static FCloudFault Answer(int InStatus, std::string InBody)
	{
		FCloudFault Fault;
		Fault.Status = InStatus;
		Fault.Body = std::move(InBody);
		return Fault;
	}
	static FCloudFault ChunkedAnswer(int InStatus, std::string InBody)
	{
		FCloudFault Fault = Answer(InStatus, std::move(InBody));
		Fault.bChunked = true;
		return Fault;
	}
	// Drop, Delay or Hang (for the last two, how long).
	static FCloudFault Act(EAction InAction, int InMilliseconds = 0)
	{
		FCloudFault Fault;
		Fault.Action = InAction;
		Fault.Milliseconds = InMilliseconds;
		return Fault;
	}
	static FCloudFault RedirectTo(int InStatus, std::string InLocation)
	{
		FCloudFault Fault;
		Fault.Action = EAction::Redirect;
		Fault.Status = InStatus;
		Fault.Location = std::move(InLocation);
		return Fault;
	}
};

// How the start answer is shaped (for every start from now on).
struct FStartOptions
{
	enum class EField : uint8_t { Value, Null, Omitted };
	EField ExpiresInField = EField::Value;
	double ExpiresIn = 600;
	EField VerifyUrlField = EField::Value;
	std::optional<std::string> VerifyUrl; // unset: http://127.0.0.1:<port>/verify?code=<code>
};

// How one approval is answered to the poll.
struct FApprovalOptions
{
	std::optional<std::string> FixedToken; // else 64 lower-case hex characters
	bool bOmitSessionToken = false;
	bool bOmitUser = false;
	bool bOmitDisplayName = false;   // "user": {}
	bool bUpperCaseStatus = false;   // "APPROVED"
	bool bOtherCaseFieldNames = false; // "SessionToken", "User", "DisplayName"
	bool bUnauthenticatedAs200 = false; // the session's invalid answers are 200 {"authenticated": false}
};

struct FLoggedRequest
{
	int Sequence = 0;
	double ArrivalSeconds = 0;  // server clock, seconds since Start
	double AnsweredSeconds = 0; // when the answer (or the drop) went out
	std::string Method;
	std::string Path;            // with the query
	std::vector<std::pair<std::string, std::string>> Headers; // in arrival order
	std::string Body;            // raw bytes
	bool bBodyIsJsonObject = false;
	std::map<std::string, std::string> StringFields; // top-level string fields of a JSON body
	std::string Outcome;         // "answered", "dropped", "redirected", "hung" ("pending" until then)
	int Status = 0;
	std::optional<ECloudEndpoint> Endpoint; // which of the five it was, if any

	// The value of the first header of that name (ignoring case), if any.
	std::optional<std::string> Header(const std::string& Name) const;
};

class FCloudTestServer
{
public:
	FCloudTestServer();
	~FCloudTestServer(); // stops
	FCloudTestServer(const FCloudTestServer&) = delete;
	FCloudTestServer& operator=(const FCloudTestServer&) = delete;

	// Listens on Address (a loopback address only) at Port (0: a free one). Starts
	// serving on its own threads before returning. False when it cannot bind.
	bool Start(const std::string& Address = "127.0.0.1", int Port = 0);
	void Stop();
	int GetPort() const;
	// "http://<address>:<port>"
	std::string GetBaseUrl() const;

	void Reset(); // state, faults, options and the log

	// Serves the test controls under /__test/ as well (the executable does; tests in the
	// same process call the methods instead). See README.md for the operations.
	void EnableControlEndpoints(bool bEnable);

	void SetStartOptions(const FStartOptions& Options);
	// The user codes handed out, oldest first.
	std::vector<std::string> GetIssuedCodes() const;
	// Approves a pending code for an account (made when new). False for an unknown or
	// no longer pending code.
	bool Approve(const std::string& Code, const std::string& Account, const std::string& DisplayName,
		const FApprovalOptions& Options = {});
	bool ExpireCode(const std::string& Code);
	// Expires one session (by token) or every session of an account.
	void ExpireSession(const std::string& TokenOrAccount);
	// Live session tokens of an account.
	std::vector<std::string> GetSessionTokens(const std::string& Account) const;
	void SetSave(const std::string& Account, std::optional<std::string> SaveData);
	std::optional<std::string> GetSave(const std::string& Account) const;
	int GetPutCount(const std::string& Account) const;
	// "saveData": omitted or "" instead of null for an account without a save.
	enum class ENoSaveForm : uint8_t { Null, Omitted, Empty };
	void SetNoSaveForm(ENoSaveForm Form);
	// Moves the server clock that code lifetimes run on.
	void SetClockOffset(double Seconds);

	void AddFault(ECloudEndpoint Endpoint, const FCloudFault& Fault);
	void ClearFaults();

	std::vector<FLoggedRequest> GetLog() const;
	std::vector<FLoggedRequest> GetLog(ECloudEndpoint Endpoint) const;
	// Requests of every kind logged so far (including ones to unknown paths).
	int GetRequestCount() const;

private:
	struct FImpl;
	std::unique_ptr<FImpl> Impl;
};
