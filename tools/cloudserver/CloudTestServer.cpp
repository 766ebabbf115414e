// The loopback cloud-save service. cpp-httplib parses requests and writes answers; two
// things it cannot do are done here under it, in the socket stream it reads from:
// - its header map is sorted by name, but the log must keep the headers in arrival
//   order, so the stream records the raw header block as it passes through;
// - a fault may drop or hang a connection without any reply, so the stream can be told
//   to write nothing more, after which the socket is simply closed.
// Every connection carries one request (answers say "Connection: close"), so one
// connection is one log entry.
//
// [SECTION] index: connection stream | state | endpoints | faults and dispatch | public API
#include "tools/cloudserver/CloudTestServer.h"

#include "tools/cloudserver/CloudTestControl.h"

#include "engine/Json.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <random>
#include <thread>

namespace
{
using FClock = std::chrono::steady_clock;

// A PUT body between this limit and the next one is read in full and gets this service's own 413
// from PutSave; a longer one never reaches a handler and is logged by LogUnhandled.
constexpr size_t MaxSaveBodyBytes = 1024 * 1024;    // larger PUT bodies: 413
constexpr size_t MaxReadBodyBytes = 8 * 1024 * 1024; // larger bodies are refused unread
constexpr size_t MaxHeaderBlockBytes = 64 * 1024;    // recorded for the log
constexpr int MaxHangMilliseconds = 30000;
constexpr int SocketTimeoutMilliseconds = 5000; // a silent client is dropped after this
constexpr int PollSliceMilliseconds = 100;      // how soon a waiting socket notices Stop
constexpr int WorkerThreads = 24;               // hangs hold a thread each
constexpr double DefaultCodeLifetime = 600;     // seconds, when the start answer names none
// 32 characters: I, O, 0 and 1 are left out, being easy to confuse when a person copies a code.
constexpr char CodeAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr char UrlSafeAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// Each character carries 6 bits, so 43 of them give 258 random bits.
constexpr int DeviceTokenLength = 43;
constexpr int SessionTokenBytes = 32; // 64 hex characters

// [SECTION] connection stream

// What one connection's stream saw and was told, for the handler on the same thread.
struct FConnection
{
	std::string HeaderBlock; // the raw bytes up to and including the blank line
	bool bHeaderBlockDone = false;
	// Negative until the first byte is handed out; a connection that closes without sending
	// anything keeps -1 and leaves no log entry.
	double ArrivalSeconds = -1;
	bool bSilenced = false; // write nothing more: the socket closes without a reply
	// Set as soon as Handle takes the request, even for controls that are never logged, so that
	// OnUnhandled runs just for requests no handler saw.
	bool bLogged = false;
};

// A httplib handler gets no connection argument. It runs inside process_request on the same worker
// thread, so this pointer reaches it; it is valid only while process_and_close_socket is on the
// stack.
thread_local FConnection* CurrentConnection = nullptr;

// Reads go through one 4 KiB buffer, and bytes are recorded as they are handed to httplib, not as
// they arrive. It borrows the socket, the connection and the stop flag, so all three must outlive
// it.
class FRecordingStream final : public httplib::Stream
{
public:
	FRecordingStream(int InSocket, FConnection& InConnection, const std::atomic<bool>& InStopping,
		std::function<double()> InNow)
		: Socket(InSocket), Connection(InConnection), Stopping(InStopping), Now(std::move(InNow))
	{
	}

	// Buffered bytes have already left the socket, so polling for them could time out although
	// data is at hand; hence the buffer is checked first.
	bool is_readable() const override { return Begin < End || Wait(POLLIN); }
	bool is_writable() const override { return !Connection.bSilenced && Wait(POLLOUT); }

	ssize_t read(char* Out, size_t Size) override
	{
		if (Begin == End)
		{
			if (!Wait(POLLIN))
			{
				return -1;
			}
			// 0 means the peer closed and a negative value an error. Either goes back to httplib
			// as is, and the buffer stays empty because Begin and End are untouched.
			const ssize_t N = recv(Socket, Buffer, sizeof(Buffer), 0);
			if (N <= 0)
			{
				return N;
			}
			Begin = 0;
			End = size_t(N);
		}
		// Hands out no more than was asked. With 300 bytes buffered and Size 1, one byte is copied
		// and recorded, and 299 wait for the next calls.
		const size_t Count = std::min(Size, End - Begin);
		std::copy(Buffer + Begin, Buffer + Begin + Count, Out);
		Record(Buffer + Begin, Count);
		Begin += Count;
		return ssize_t(Count);
	}

	ssize_t write(const char* Data, size_t Size) override
	{
		// A silenced connection reports a failed write, so httplib gives up on the reply and the
		// client sees only the close.
		if (Connection.bSilenced || !Wait(POLLOUT))
		{
			return -1;
		}
		// Without MSG_NOSIGNAL, writing to a client that has gone away would raise SIGPIPE and end
		// the process. The count sent may be less than Size and is returned unchanged.
		return send(Socket, Data, Size, MSG_NOSIGNAL);
	}

	void get_remote_ip_and_port(std::string& Ip, int& Port) const override { Address(false, Ip, Port); }
	void get_local_ip_and_port(std::string& Ip, int& Port) const override { Address(true, Ip, Port); }
	socket_t socket() const override { return Socket; }

private:
	int Socket;
	FConnection& Connection;
	const std::atomic<bool>& Stopping;
	std::function<double()> Now;
	char Buffer[4096];
	size_t Begin = 0;
	size_t End = 0;

	// Waits in short slices so that Stop is noticed.
	bool Wait(short Events) const
	{
		// At most 5000 / 100 = 50 slices. Slices are counted, not measured, so one cut short by a
		// signal still counts as 100 ms.
		for (int Waited = 0; Waited < SocketTimeoutMilliseconds && !Stopping; Waited += PollSliceMilliseconds)
		{
			pollfd Fd{Socket, Events, 0};
			const int Ready = poll(&Fd, 1, PollSliceMilliseconds);
			// Also true when poll reports a hang-up or an error; the recv or send that follows
			// then returns it.
			if (Ready > 0)
			{
				return true;
			}
			if (Ready < 0 && errno != EINTR)
			{
				return false;
			}
		}
		return false;
	}

	void Record(const char* Data, size_t Count)
	{
		// The arrival time is that of the first byte read, not of the accept.
		if (Connection.ArrivalSeconds < 0)
		{
			Connection.ArrivalSeconds = Now();
		}
		for (size_t I = 0; I < Count && !Connection.bHeaderBlockDone; ++I)
		{
			Connection.HeaderBlock.push_back(Data[I]);
			const std::string& Block = Connection.HeaderBlock;
			// Checked after each byte, so recording stops exactly at the blank line and no body
			// byte gets in. The size test before compare keeps Block.size() - 4 from wrapping
			// below zero, and a block without an end stops at the cap.
			Connection.bHeaderBlockDone = Block.size() >= MaxHeaderBlockBytes ||
										  (Block.size() >= 4 && Block.compare(Block.size() - 4, 4, "\r\n\r\n") == 0);
		}
	}

	// When the socket call fails, Ip and Port keep the values the caller gave them.
	void Address(bool bLocal, std::string& Ip, int& Port) const
	{
		sockaddr_storage Storage{};
		socklen_t Length = sizeof(Storage);
		auto* Any = reinterpret_cast<sockaddr*>(&Storage);
		if ((bLocal ? getsockname(Socket, Any, &Length) : getpeername(Socket, Any, &Length)) != 0)
		{
			return;
		}
		char Text[INET6_ADDRSTRLEN] = {};
		if (Storage.ss_family == AF_INET)
		{
			const auto* V4 = reinterpret_cast<sockaddr_in*>(&Storage);
			inet_ntop(AF_INET, &V4->sin_addr, Text, sizeof(Text));
			Port = ntohs(V4->sin_port);
		}
		else if (Storage.ss_family == AF_INET6)
		{
			const auto* V6 = reinterpret_cast<sockaddr_in6*>(&Storage);
			inet_ntop(AF_INET6, &V6->sin6_addr, Text, sizeof(Text));
			Port = ntohs(V6->sin6_port);
		}
		Ip = Text;
	}
};

// httplib's server with our stream under it. The override replaces the library's own
// per-socket loop (which would read through its private stream) with one request on ours.
class FRecordingHttpServer final : public httplib::Server
{
public:
	// Start must set this and Now before listening: each connection dereferences the flag and
	// calls Now on its first byte.
	std::atomic<bool>* Stopping = nullptr;
	std::function<double()> Now;
	// Logs what never reached a handler (a request httplib refused on its own).
	std::function<void(const FConnection&)> OnUnhandled;

private:
	// Runs on a worker thread, once per accepted socket, and owns that socket until it closes it
	// at the end.
	bool process_and_close_socket(socket_t Socket) override
	{
		FConnection Connection;
		CurrentConnection = &Connection;
		{
			// The inner scope ends the stream's life before the connection is logged and the
			// descriptor closed, so nothing can use the socket afterwards.
			FRecordingStream Stream(Socket, Connection, *Stopping, Now);
			bool bClosed = false;
			// The true asks httplib to close after this request, which puts "Connection: close"
			// into the answer.
			process_request(Stream, true, bClosed, nullptr);
		}
		CurrentConnection = nullptr;
		// Bytes arrived but no handler ran, so httplib refused the request itself, and this is the
		// last chance to log it.
		if (!Connection.bLogged && Connection.ArrivalSeconds >= 0 && OnUnhandled)
		{
			OnUnhandled(Connection);
		}
		shutdown(Socket, SHUT_RDWR);
		close(Socket);
		return true;
	}
};

bool IsLoopbackAddress(const std::string& Address)
{
	in_addr V4{};
	if (inet_pton(AF_INET, Address.c_str(), &V4) == 1)
	{
		return (ntohl(V4.s_addr) >> 24) == 127;
	}
	in6_addr V6{};
	return inet_pton(AF_INET6, Address.c_str(), &V6) == 1 && IN6_IS_ADDR_LOOPBACK(&V6);
}

// Changes ASCII letters only, whatever the locale, so UTF-8 bytes pass through unchanged.
std::string Lower(std::string Text)
{
	for (char& C : Text)
	{
		C = (C >= 'A' && C <= 'Z') ? char(C + 32) : C;
	}
	return Text;
}

// Strips spaces and tabs at both ends; text of nothing else becomes empty, which also keeps the
// substr below from starting at npos.
std::string Trim(const std::string& Text)
{
	const size_t First = Text.find_first_not_of(" \t");
	if (First == std::string::npos)
	{
		return std::string();
	}
	return Text.substr(First, Text.find_last_not_of(" \t") - First + 1);
}

// The request line and headers of a raw block, in arrival order.
void ParseHeaderBlock(const std::string& Block, std::string& OutRequestLine,
	std::vector<std::pair<std::string, std::string>>& OutHeaders)
{
	size_t Start = 0;
	bool bFirst = true;
	while (Start < Block.size())
	{
		size_t End = Block.find("\r\n", Start);
		// A block cut off at the size cap may end without a line break; the rest then counts as
		// the last line, and Start moves past the end to finish the loop.
		if (End == std::string::npos)
		{
			End = Block.size();
		}
		const std::string Line = Block.substr(Start, End - Start);
		Start = End + 2;
		if (bFirst)
		{
			OutRequestLine = Line;
			bFirst = false;
			continue;
		}
		if (Line.empty())
		{
			break;
		}
		const size_t Colon = Line.find(':');
		if (Colon != std::string::npos)
		{
			OutHeaders.emplace_back(Line.substr(0, Colon), Trim(Line.substr(Colon + 1)));
		}
	}
}

std::string Json(const FJsonObject& Object)
{
	return FJsonSerializer::Serialize(Object).ToUtf8();
}

FJsonObjectPtr JsonObject(std::initializer_list<std::pair<const TCHAR*, FJsonValuePtr>> Fields)
{
	auto Object = std::make_shared<FJsonObject>();
	for (const auto& [Name, Value] : Fields)
	{
		Object->Values.Add({Name, Value});
	}
	return Object;
}

// Quotes are escaped too because VerifyPage also puts the result inside a quoted attribute value.
std::string HtmlEscape(const std::string& Text)
{
	std::string Out;
	for (const char C : Text)
	{
		switch (C)
		{
		case '&': Out += "&amp;"; break;
		case '<': Out += "&lt;"; break;
		case '>': Out += "&gt;"; break;
		case '"': Out += "&quot;"; break;
		case '\'': Out += "&#39;"; break;
		default: Out += C;
		}
	}
	return Out;
}

// Method and path must both match exactly. GET on the start path is therefore no endpoint: it is
// logged, meets no fault and gets a 404.
std::optional<ECloudEndpoint> EndpointOf(const std::string& Method, const std::string& Path)
{
	if (Method == "POST" && Path == "/api/auth/device/start")
	{
		return ECloudEndpoint::Start;
	}
	if (Method == "POST" && Path == "/api/auth/device/poll")
	{
		return ECloudEndpoint::Poll;
	}
	if (Method == "GET" && Path == "/api/save")
	{
		return ECloudEndpoint::GetSave;
	}
	if (Method == "PUT" && Path == "/api/save")
	{
		return ECloudEndpoint::PutSave;
	}
	if (Method == "POST" && Path == "/api/auth/logout")
	{
		return ECloudEndpoint::Logout;
	}
	return std::nullopt;
}

// An answer before it is written.
struct FAnswer
{
	int Status = 200;
	std::string Body;
	// A redirect clears this along with Body, which is how Write knows to set no content at all.
	std::string ContentType = "application/json";
	std::string Location;
	bool bChunked = false; // the body in chunks, without a Content-Length
};

FAnswer JsonAnswer(int Status, const FJsonObjectPtr& Object)
{
	return FAnswer{Status, Json(*Object), "application/json", {}};
}

// {"error": "<Error>"} with that status.
FAnswer ErrorAnswer(int Status, const char* Error)
{
	return JsonAnswer(Status, JsonObject({{u"error", Str(Error)}}));
}
}

// [SECTION] state

struct FCloudTestServer::FImpl
{
	struct FAccount
	{
		std::string DisplayName;
		// No value means the account has no save; an empty string is a save that happens to be
		// empty, and GetSave answers the two differently.
		std::optional<std::string> Save;
		// Counts PUT requests that were accepted; refusals and SetSave leave it alone.
		int PutCount = 0;
	};
	// A code goes from Pending to Approved through Approve and on to Consumed at the next Poll.
	// Age expires the first two states only, while ExpireCode expires a code in any state.
	enum class ECodeState : uint8_t { Pending, Approved, Consumed, Expired };
	struct FCode
	{
		std::string Code;
		std::string DeviceToken;
		double Created = 0;  // server clock
		double Lifetime = DefaultCodeLifetime;
		ECodeState State = ECodeState::Pending;
		std::string Account;
		FApprovalOptions Options;
	};
	// Ended sessions stay in the map, so Authorize can still recognise their token and
	// RequireSession can apply their choice of refusal.
	enum class ESessionState : uint8_t { Live, Expired, LoggedOut };
	struct FSession
	{
		std::string Account;
		ESessionState State = ESessionState::Live;
		bool bUnauthenticatedAs200 = false;
	};
	struct FQueuedFault
	{
		FCloudFault Fault;
		int Left = 1; // -1: for ever
	};

	// Guards the state below and is not recursive. The endpoint methods, Age, FindCode, TakeFault
	// and AddEntry expect it held; Sleep, Finish and LogUnhandled take it themselves and would
	// deadlock if called under it.
	mutable std::mutex Mutex;
	std::condition_variable Wake; // Stop cuts delays and hangs short
	// Atomic because the connection streams read it between poll slices without the lock.
	std::atomic<bool> bStopping{false};

	std::unique_ptr<FRecordingHttpServer> Http;
	std::thread Listener;
	std::string Address;
	int Port = 0;
	FClock::time_point Started = FClock::now();
	// Atomic because Handle and VerifyPage read it without the lock.
	std::atomic<bool> bControls{false};

	std::map<std::string, FAccount> Accounts;
	std::vector<FCode> Codes; // in the order handed out
	std::map<std::string, FSession> Sessions;
	// One queue per endpoint; the front fault is the one in force, and later ones wait until it is
	// used up.
	std::map<ECloudEndpoint, std::deque<FQueuedFault>> Faults;
	std::vector<FLoggedRequest> Log;
	FStartOptions StartOptions;
	ENoSaveForm NoSaveForm = ENoSaveForm::Null;
	// Shifts the clock that code lifetimes are measured on; log times come from Seconds() and do
	// not move.
	double ClockOffset = 0;
	std::mt19937_64 Random{std::random_device{}()};

	double Seconds() const { return std::chrono::duration<double>(FClock::now() - Started).count(); }
	double ServerClock() const { return Seconds() + ClockOffset; } // under the lock

	// Leaves the control switch, the address and the start time as they are, so a running server
	// carries on. The next log entry gets Sequence 1 again.
	void ClearState()
	{
		Accounts.clear();
		Codes.clear();
		Sessions.clear();
		Faults.clear();
		Log.clear();
		StartOptions = FStartOptions();
		NoSaveForm = ENoSaveForm::Null;
		ClockOffset = 0;
	}

	std::string RandomText(const char* Alphabet, size_t AlphabetSize, int Length)
	{
		// The upper bound is inclusive, hence the - 1. Callers pass a size without the terminating
		// null, which could otherwise be picked.
		std::uniform_int_distribution<size_t> Pick(0, AlphabetSize - 1);
		std::string Out;
		for (int I = 0; I < Length; ++I)
		{
			Out.push_back(Alphabet[Pick(Random)]);
		}
		return Out;
	}

	std::string NewCode()
	{
		// Draws again until the code differs from all those kept, including used and expired ones,
		// so FindCode can mean only one entry. A raw "ABCDEFGH" becomes "ABCD-EFGH".
		while (true)
		{
			const std::string Raw = RandomText(CodeAlphabet, sizeof(CodeAlphabet) - 1, 8);
			const std::string Code = Raw.substr(0, 4) + "-" + Raw.substr(4);
			if (!FindCode(Code))
			{
				return Code;
			}
		}
	}

	std::string NewSessionToken()
	{
		static constexpr char Hex[] = "0123456789abcdef";
		return RandomText(Hex, 16, SessionTokenBytes * 2);
	}

	// The pointer goes into the Codes vector, and a later Start may reallocate it, so it must not
	// be kept past the current lock.
	FCode* FindCode(const std::string& Code)
	{
		for (FCode& Entry : Codes)
		{
			if (Entry.Code == Code)
			{
				return &Entry;
			}
		}
		return nullptr;
	}

	// Past its lifetime on the server clock: expired for good.
	void Age(FCode& Code) const
	{
		// There is no timer: Poll and Approve call this before they look at the state. A code made
		// at 10 with a lifetime of 600 is still good at 609.9 and expired at 610. Moving the clock
		// back afterwards does not revive it.
		if ((Code.State == ECodeState::Pending || Code.State == ECodeState::Approved) &&
			ServerClock() >= Code.Created + Code.Lifetime)
		{
			Code.State = ECodeState::Expired;
		}
	}

	// The live session of an "Authorization: Bearer <token>" header, else null; the
	// session named (whatever its state) comes back in OutNamed.
	FSession* Authorize(const httplib::Request& Request, FSession*& OutNamed)
	{
		OutNamed = nullptr;
		const std::string Value = Request.get_header_value("Authorization");
		static constexpr const char Prefix[] = "Bearer ";
		// Exactly one header is accepted, since with two it would be unclear which token counts.
		// The prefix is matched with its case and its single space.
		if (Request.get_header_value_count("Authorization") != 1 || Value.rfind(Prefix, 0) != 0)
		{
			return nullptr;
		}
		// sizeof counts the terminating null, so the offset is 7 and "Bearer abc" looks up "abc".
		const auto Found = Sessions.find(Value.substr(sizeof(Prefix) - 1));
		if (Found == Sessions.end())
		{
			return nullptr;
		}
		OutNamed = &Found->second;
		return Found->second.State == ESessionState::Live ? &Found->second : nullptr;
	}

	// The live session of the save endpoints, else null with their refusal: 401, or 200
	// for a session approved to answer that way, either with {"authenticated": false}.
	FSession* RequireSession(const httplib::Request& Request, FAnswer& OutRefusal)
	{
		FSession* Named = nullptr;
		FSession* Session = Authorize(Request, Named);
		if (!Session)
		{
			// The 200 form needs a token that names a known session with that option. A missing
			// header or an unknown token gets 401.
			OutRefusal = JsonAnswer(Named && Named->bUnauthenticatedAs200 ? 200 : 401,
				JsonObject({{u"authenticated", FJsonValue::MakeBoolean(false)}}));
		}
		return Session;
	}

	// [SECTION] endpoints (called under the lock)

	FAnswer Start(const FJsonObjectPtr& Body)
	{
		// Only a body that parses as a JSON object is needed; none of its fields are read.
		if (!Body)
		{
			return ErrorAnswer(400, "bad request");
		}
		FCode Code;
		Code.Code = NewCode();
		Code.DeviceToken = RandomText(UrlSafeAlphabet, sizeof(UrlSafeAlphabet) - 1, DeviceTokenLength);
		Code.Created = ServerClock();
		// When the answer gives expiresIn as null or leaves it out, the code still ends after
		// DefaultCodeLifetime, 600 seconds.
		if (StartOptions.ExpiresInField == FStartOptions::EField::Value)
		{
			Code.Lifetime = StartOptions.ExpiresIn;
		}
		Codes.push_back(Code);

		auto Answer = JsonObject({{u"code", Str(Code.Code)}, {u"deviceToken", Str(Code.DeviceToken)}});
		// Three forms: left out, null, or text. The text is the configured URL if there is one,
		// else this server's own verify page with the code in the query.
		if (StartOptions.VerifyUrlField != FStartOptions::EField::Omitted)
		{
			const std::string VerifyUrl =
				StartOptions.VerifyUrl.value_or(BaseUrl() + "/verify?code=" + Code.Code);
			Answer->SetField(u"verifyUrl", StartOptions.VerifyUrlField == FStartOptions::EField::Null
											   ? FJsonValue::MakeNull()
											   : Str(VerifyUrl));
		}
		if (StartOptions.ExpiresInField == FStartOptions::EField::Value)
		{
			Answer->SetNumberField(u"expiresIn", StartOptions.ExpiresIn);
		}
		else if (StartOptions.ExpiresInField == FStartOptions::EField::Null)
		{
			Answer->SetField(u"expiresIn", FJsonValue::MakeNull());
		}
		return JsonAnswer(200, Answer);
	}

	FAnswer Poll(const FJsonObjectPtr& Body)
	{
		if (!Body)
		{
			return ErrorAnswer(400, "bad request");
		}
		const std::string DeviceToken = Body->GetStringField(u"deviceToken").ToUtf8();
		FCode* Code = nullptr;
		for (FCode& Entry : Codes)
		{
			// An empty token matches no code, so a request without a usable deviceToken ends in
			// the 404 below.
			Code = (!DeviceToken.empty() && Entry.DeviceToken == DeviceToken) ? &Entry : Code;
		}
		if (!Code)
		{
			return ErrorAnswer(404, "unknown");
		}
		Age(*Code);
		if (Code->State == ECodeState::Pending)
		{
			return JsonAnswer(200, JsonObject({{u"status", Str("pending")}}));
		}
		// Consumed and Expired give the same reply, so a second poll after a successful one reads
		// "expired".
		if (Code->State != ECodeState::Approved)
		{
			return JsonAnswer(200, JsonObject({{u"status", Str("expired")}}));
		}
		// Approved: one session, answered once; the code is used up.
		const FApprovalOptions& Options = Code->Options;
		const std::string Token = Options.FixedToken.value_or(NewSessionToken());
		// A fixed token may already be in the map; assigning replaces that session with a live one
		// for this account.
		Sessions[Token] = FSession{Code->Account, ESessionState::Live, Options.bUnauthenticatedAs200};
		// The code is used up even if the options drop the token from the answer; the session
		// exists and GetSessionTokens still lists it.
		Code->State = ECodeState::Consumed;

		// Changes the first letter of sessionToken, user and displayName; the name "status" stays
		// as it is.
		const bool bOther = Options.bOtherCaseFieldNames;
		auto Answer = JsonObject({{u"status", Str(Options.bUpperCaseStatus ? "APPROVED" : "approved")}});
		if (!Options.bOmitSessionToken)
		{
			Answer->SetField(bOther ? u"SessionToken" : u"sessionToken", Str(Token));
		}
		if (!Options.bOmitUser)
		{
			auto User = std::make_shared<FJsonObject>();
			if (!Options.bOmitDisplayName)
			{
				User->SetField(bOther ? u"DisplayName" : u"displayName", Str(Accounts[Code->Account].DisplayName));
			}
			Answer->SetField(bOther ? u"User" : u"user", FJsonValue::MakeObject(User));
		}
		return JsonAnswer(200, Answer);
	}

	FAnswer GetSave(const httplib::Request& Request)
	{
		FAnswer Refusal;
		FSession* Session = RequireSession(Request, Refusal);
		if (!Session)
		{
			return Refusal;
		}
		const FAccount& Account = Accounts[Session->Account];
		auto Answer = JsonObject({{u"authenticated", FJsonValue::MakeBoolean(true)},
			{u"user", FJsonValue::MakeObject(JsonObject({{u"displayName", Str(Account.DisplayName)}}))}});
		// A stored save wins over NoSaveForm, even an empty one. Without a save the field is null,
		// an empty string or, for any other form, absent.
		if (Account.Save)
		{
			Answer->SetField(u"saveData", Str(*Account.Save));
		}
		else if (NoSaveForm == ENoSaveForm::Null)
		{
			Answer->SetField(u"saveData", FJsonValue::MakeNull());
		}
		else if (NoSaveForm == ENoSaveForm::Empty)
		{
			Answer->SetField(u"saveData", Str(""));
		}
		return JsonAnswer(200, Answer);
	}

	// The checks run in a fixed order: session, media type, size, then content. A request with
	// several problems gets the answer of the first, and no refusal touches the save or its count.
	FAnswer PutSave(const httplib::Request& Request)
	{
		FAnswer Refusal;
		FSession* Session = RequireSession(Request, Refusal);
		if (!Session)
		{
			return Refusal;
		}
		// The media type, ignoring case and any parameters.
		const std::string ContentType = Request.get_header_value("Content-Type");
		// "Application/JSON; charset=utf-8" becomes "application/json". Without a semicolon, find
		// gives npos and the whole value is taken.
		const std::string Type = Lower(Trim(ContentType.substr(0, ContentType.find(';'))));
		if (Type != "application/json")
		{
			return ErrorAnswer(415, "unsupported media type");
		}
		// Measures the raw request body, not the decoded save; exactly 1048576 bytes still passes.
		if (Request.body.size() > MaxSaveBodyBytes)
		{
			return ErrorAnswer(413, "too large");
		}
		const FJsonObjectPtr Body = FJsonSerializer::DeserializeUtf8(Request.body);
		FString SaveData;
		if (!Body || !Body->TryGetStringField(u"saveData", SaveData))
		{
			return ErrorAnswer(400, "bad request");
		}
		FAccount& Account = Accounts[Session->Account];
		Account.Save = SaveData.ToUtf8();
		++Account.PutCount;
		return JsonAnswer(200, JsonObject({{u"ok", FJsonValue::MakeBoolean(true)}}));
	}

	// Needs a live session, so a second logout with the same token gets 401. The refusal does not
	// follow bUnauthenticatedAs200.
	FAnswer Logout(const httplib::Request& Request)
	{
		FSession* Named = nullptr;
		FSession* Session = Authorize(Request, Named);
		if (!Session)
		{
			return JsonAnswer(401, JsonObject({{u"ok", FJsonValue::MakeBoolean(false)}}));
		}
		Session->State = ESessionState::LoggedOut;
		return JsonAnswer(200, JsonObject({{u"ok", FJsonValue::MakeBoolean(true)}}));
	}

	// Called without the lock, so it may use only the request and the atomic bControls. The form
	// appears only when the POST it sends would be served.
	FAnswer VerifyPage(const httplib::Request& Request) const
	{
		const std::string Code = HtmlEscape(Request.get_param_value("code"));
		std::string Page = "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Fuzzle cloud test server</title></head>\n"
						   "<body><h1>Link a device</h1><p>Code: <b>" +
						   Code + "</b></p>\n";
		if (bControls)
		{
			Page += "<form method=\"post\" action=\"/verify\"><input type=\"hidden\" name=\"code\" value=\"" + Code +
					"\">Name <input name=\"name\" value=\"Tester\"> <button>Approve</button></form>\n";
		}
		Page += "</body></html>\n";
		return FAnswer{200, Page, "text/html; charset=utf-8", {}};
	}

	std::string BaseUrl() const
	{
		const bool bV6 = Address.find(':') != std::string::npos;
		return "http://" + (bV6 ? "[" + Address + "]" : Address) + ":" + std::to_string(Port);
	}

	// [SECTION] faults and dispatch

	// The fault that this request of the endpoint meets, if any (used up as it is met).
	std::optional<FCloudFault> TakeFault(ECloudEndpoint Endpoint)
	{
		auto Found = Faults.find(Endpoint);
		if (Found == Faults.end() || Found->second.empty())
		{
			return std::nullopt;
		}
		FQueuedFault& Front = Found->second.front();
		// Copied before the pop below, which destroys the queue entry that Front refers to.
		const FCloudFault Fault = Front.Fault;
		// With Left at 2, the first request leaves 1 and the second reaches 0 and removes the
		// fault. At -1 the count is never touched, so the fault stays in front until the queue is
		// cleared.
		if (Front.Left > 0 && --Front.Left == 0)
		{
			Found->second.pop_front();
		}
		return Fault;
	}

	// Waits up to Milliseconds, less when the server stops. Not under the lock.
	void Sleep(int Milliseconds)
	{
		std::unique_lock<std::mutex> Lock(Mutex);
		// The wait releases the mutex, so other requests go on meanwhile. The predicate covers
		// both a spurious wake-up and a Stop that came before the wait began.
		Wake.wait_for(Lock, std::chrono::milliseconds(Milliseconds), [this] { return bStopping.load(); });
	}

	FLoggedRequest MakeEntry(const httplib::Request& Request, const FConnection* Connection) const
	{
		FLoggedRequest Entry;
		Entry.ArrivalSeconds = Connection && Connection->ArrivalSeconds >= 0 ? Connection->ArrivalSeconds : Seconds();
		Entry.Method = Request.method;
		// The target still has its query string and the path does not; the log prefers the target.
		Entry.Path = Request.target.empty() ? Request.path : Request.target;
		std::string RequestLine;
		if (Connection)
		{
			ParseHeaderBlock(Connection->HeaderBlock, RequestLine, Entry.Headers);
		}
		else
		{
			for (const auto& Header : Request.headers)
			{
				Entry.Headers.push_back(Header);
			}
		}
		Entry.Body = Request.body;
		if (const FJsonObjectPtr Body = FJsonSerializer::DeserializeUtf8(Request.body))
		{
			Entry.bBodyIsJsonObject = true;
			// Only top-level string fields are collected; numbers, nested objects and the like can
			// be seen in Entry.Body alone.
			for (const FJsonObject::FField& Field : Body->Values)
			{
				if (Field.Value->Type == EJson::String)
				{
					Entry.StringFields[Field.Name.ToUtf8()] = Field.Value->String.ToUtf8();
				}
			}
		}
		// Stays until Finish runs, so a log read during a delay or a hang shows the request as
		// pending.
		Entry.Outcome = "pending";
		Entry.Endpoint = EndpointOf(Request.method, Request.path);
		return Entry;
	}

	// Under the lock: the entry goes into the log; its index comes back.
	size_t AddEntry(FLoggedRequest Entry)
	{
		// Counts from 1, while the index returned counts from 0: the first entry has Sequence 1
		// and index 0.
		Entry.Sequence = int(Log.size()) + 1;
		Log.push_back(std::move(Entry));
		return Log.size() - 1;
	}

	void Finish(size_t Index, const char* Outcome, int Status)
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		// Reset may have emptied the log since AddEntry gave out the index.
		if (Index < Log.size())
		{
			Log[Index].Outcome = Outcome;
			Log[Index].Status = Status;
			Log[Index].AnsweredSeconds = Seconds();
		}
	}

	FAnswer Respond(ECloudEndpoint Endpoint, const httplib::Request& Request)
	{
		switch (Endpoint)
		{
		case ECloudEndpoint::Start: return Start(FJsonSerializer::DeserializeUtf8(Request.body));
		case ECloudEndpoint::Poll: return Poll(FJsonSerializer::DeserializeUtf8(Request.body));
		case ECloudEndpoint::GetSave: return GetSave(Request);
		case ECloudEndpoint::PutSave: return PutSave(Request);
		case ECloudEndpoint::Logout: return Logout(Request);
		}
		// Reached only for a value outside the enumeration, as every case above returns.
		return ErrorAnswer(404, "not found");
	}

	static void Write(const FAnswer& Answer, httplib::Response& Response)
	{
		Response.status = Answer.Status;
		if (!Answer.Location.empty())
		{
			Response.set_header("Location", Answer.Location);
		}
		if (Answer.bChunked)
		{
			// 64 KiB a chunk, so a large body really comes in many.
			Response.set_chunked_content_provider(Answer.ContentType.empty() ? "application/json" : Answer.ContentType,
				[Body = Answer.Body](size_t Offset, httplib::DataSink& Sink) {
					constexpr size_t ChunkBytes = 64 * 1024;
					// A body of 150000 bytes goes out as 65536, 65536 and 18928; the call at
					// offset 150000 then reports the end. An empty body ends at once.
					if (Offset < Body.size())
					{
						return Sink.write(Body.data() + Offset, std::min(ChunkBytes, Body.size() - Offset));
					}
					Sink.done();
					return true;
				});
		}
		else if (!Answer.Body.empty() || !Answer.ContentType.empty())
		{
			Response.set_content(Answer.Body, Answer.ContentType.c_str());
		}
	}

	void Handle(const httplib::Request& Request, httplib::Response& Response, FCloudTestServer& Owner)
	{
		FConnection* Connection = CurrentConnection;
		if (Connection)
		{
			// Set before the branches below, so that a control request is not taken for an
			// unhandled one.
			Connection->bLogged = true;
		}
		if (Request.path.rfind("/__test/", 0) == 0 || (Request.path == "/verify" && Request.method == "POST"))
		{
			// The controls are not part of the service: never logged, never faulted.
			FCloudControlAnswer Control{404, "{}", "application/json"};
			if (bControls)
			{
				// Must run without the lock, because the FCloudTestServer methods that the
				// controls map onto lock the mutex themselves.
				Control = HandleCloudTestControl(Owner, Request.path, Request.params, Request.body);
			}
			Write(FAnswer{Control.Status, Control.Body, Control.ContentType, {}}, Response);
			return;
		}

		const std::optional<ECloudEndpoint> Endpoint = EndpointOf(Request.method, Request.path);
		std::optional<FCloudFault> Fault;
		size_t Index = 0;
		{
			// Logging and taking the fault share one lock, so faults are met in log order even
			// when requests arrive at the same time.
			std::lock_guard<std::mutex> Lock(Mutex);
			Index = AddEntry(MakeEntry(Request, Connection));
			if (Endpoint)
			{
				Fault = TakeFault(*Endpoint);
			}
		}

		using EAction = FCloudFault::EAction;
		// The endpoint never runs for these two, so no code is used up and no save is stored.
		if (Fault && (Fault->Action == EAction::Drop || Fault->Action == EAction::Hang))
		{
			if (Fault->Action == EAction::Hang)
			{
				Sleep(std::clamp(Fault->Milliseconds, 0, MaxHangMilliseconds));
			}
			Finish(Index, Fault->Action == EAction::Hang ? "hung" : "dropped", 0);
			if (Connection)
			{
				// After the return httplib still tries to send its response; the flag makes those
				// writes fail, and the socket is then closed.
				Connection->bSilenced = true;
			}
			return;
		}
		if (Fault && Fault->Action == EAction::Delay)
		{
			// The wait comes before Respond, so the real answer reflects the state after the
			// delay, such as a code approved or expired meanwhile.
			Sleep(std::max(Fault->Milliseconds, 0));
		}

		FAnswer Answer;
		const char* Outcome = "answered";
		if (Fault && Fault->Action == EAction::Status)
		{
			// Stands in for the endpoint, whose state does not change: a poll answered this way
			// leaves an approved code for the next poll.
			Answer = FAnswer{Fault->Status, Fault->Body, Fault->ContentType, {}, Fault->bChunked};
		}
		else if (Fault && Fault->Action == EAction::Redirect)
		{
			Answer = FAnswer{Fault->Status, {}, {}, Fault->Location};
			Outcome = "redirected";
		}
		else if (Endpoint)
		{
			// Held for the whole endpoint call, so finding a session or code and changing it is
			// one step for other threads.
			std::lock_guard<std::mutex> Lock(Mutex);
			Answer = Respond(*Endpoint, Request);
		}
		else if (Request.method == "GET" && Request.path == "/verify")
		{
			Answer = VerifyPage(Request);
		}
		else
		{
			Answer = ErrorAnswer(404, "not found");
		}
		// Finished before the response is filled in and sent, so a client that has its answer
		// finds the log entry complete.
		Finish(Index, Outcome, Answer.Status);
		Write(Answer, Response);
	}

	// A request httplib answered by itself (malformed, too large, unknown method).
	void LogUnhandled(const FConnection& Connection)
	{
		FLoggedRequest Entry;
		Entry.ArrivalSeconds = Connection.ArrivalSeconds;
		Entry.AnsweredSeconds = Seconds();
		std::string RequestLine;
		ParseHeaderBlock(Connection.HeaderBlock, RequestLine, Entry.Headers);
		const size_t Space = RequestLine.find(' ');
		// Without a space, npos makes this the whole line, and Path stays empty.
		Entry.Method = RequestLine.substr(0, Space);
		if (Space != std::string::npos)
		{
			const size_t Next = RequestLine.find(' ', Space + 1);
			// For "GET /x HTTP/1.1" the spaces are at 3 and 6, so 6 - 3 - 1 = 2 characters, "/x",
			// are taken.
			Entry.Path = RequestLine.substr(Space + 1, Next == std::string::npos ? std::string::npos : Next - Space - 1);
		}
		Entry.Outcome = "refused";
		std::lock_guard<std::mutex> Lock(Mutex);
		AddEntry(std::move(Entry));
	}
};

// [SECTION] public API

std::optional<std::string> FLoggedRequest::Header(const std::string& Name) const
{
	// Ignores case and gives the first match in arrival order when a header is repeated.
	const std::string Wanted = Lower(Name);
	for (const auto& [Key, Value] : Headers)
	{
		if (Lower(Key) == Wanted)
		{
			return Value;
		}
	}
	return std::nullopt;
}

FCloudTestServer::FCloudTestServer()
	: Impl(std::make_unique<FImpl>())
{
}

FCloudTestServer::~FCloudTestServer()
{
	// The listener and workers use this object and Impl, so they must have ended before the
	// members go; destroying a joinable std::thread would also terminate the process.
	Stop();
}

bool FCloudTestServer::Start(const std::string& InAddress, int InPort)
{
	// The check below accepts literal addresses only, so the one supported name is replaced first.
	const std::string Address = InAddress == "localhost" ? "127.0.0.1" : InAddress;
	if (Impl->Http || !IsLoopbackAddress(Address) || InPort < 0 || InPort > 65535)
	{
		return false; // loopback only: this service must never be reachable from elsewhere
	}
	// Must be cleared before listening: with the flag left from an earlier Stop, every socket wait
	// would fail at once.
	Impl->bStopping = false;
	auto Http = std::make_unique<FRecordingHttpServer>();
	Http->Stopping = &Impl->bStopping;
	Http->Now = [Impl = Impl.get()] { return Impl->Seconds(); };
	Http->OnUnhandled = [Impl = Impl.get()](const FConnection& Connection) { Impl->LogUnhandled(Connection); };
	// httplib takes ownership of the pool and deletes it.
	Http->new_task_queue = [] { return new httplib::ThreadPool(WorkerThreads); };
	Http->set_payload_max_length(MaxReadBodyBytes);
	auto Handler = [this](const httplib::Request& Request, httplib::Response& Response) {
		Impl->Handle(Request, Response, *this);
	};
	// Matching every path sends unknown ones to Handle too, where they are logged and get this
	// service's own 404.
	Http->Get(".*", Handler);
	Http->Post(".*", Handler);
	Http->Put(".*", Handler);
	Http->Delete(".*", Handler);
	Http->Patch(".*", Handler);
	Http->Options(".*", Handler);

	// Port 0 lets the system choose, and Bound is then the real port. On failure the local server
	// object is dropped and Impl->Http stays empty, so Start can be tried again.
	const int Bound = InPort == 0 ? Http->bind_to_any_port(Address) : (Http->bind_to_port(Address, InPort) ? InPort : -1);
	if (Bound <= 0)
	{
		return false;
	}
	{
		// Set before the listener thread starts, so the first request already sees the right base
		// URL and a clock that began at zero.
		std::lock_guard<std::mutex> Lock(Impl->Mutex);
		Impl->Address = Address;
		Impl->Port = Bound;
		Impl->Started = FClock::now();
	}
	Impl->Http = std::move(Http);
	Impl->Listener = std::thread([Server = Impl->Http.get()] { Server->listen_after_bind(); });
	// Listening begins on the other thread, so this waits in 1 ms steps, up to 5000 of them, until
	// connections are accepted. If it never does, the result is false but Http stays set, and Stop
	// is needed before another Start.
	for (int Waited = 0; Waited < 5000 && !Impl->Http->is_running(); ++Waited)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	return Impl->Http->is_running();
}

void FCloudTestServer::Stop()
{
	if (!Impl->Http)
	{
		return;
	}
	{
		// Set under the lock so that a Sleep between testing its predicate and blocking cannot
		// miss the notification.
		std::lock_guard<std::mutex> Lock(Impl->Mutex);
		Impl->bStopping = true;
	}
	Impl->Wake.notify_all();
	// Comes after the wake-up: the join below waits for running requests, and a hanging one would
	// otherwise hold it for up to 30 seconds.
	Impl->Http->stop();
	if (Impl->Listener.joinable())
	{
		Impl->Listener.join();
	}
	// Frees the slot that Start checks. Accounts, sessions and the log are kept, so they can still
	// be read after stopping.
	Impl->Http.reset();
}

int FCloudTestServer::GetPort() const
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	return Impl->Port;
}

std::string FCloudTestServer::GetBaseUrl() const
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	return Impl->BaseUrl();
}

void FCloudTestServer::Reset()
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	Impl->ClearState();
}

void FCloudTestServer::EnableControlEndpoints(bool bEnable)
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	Impl->bControls = bEnable;
}

void FCloudTestServer::SetStartOptions(const FStartOptions& Options)
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	// Applies to later start requests; codes already handed out keep their lifetime.
	Impl->StartOptions = Options;
}

std::vector<std::string> FCloudTestServer::GetIssuedCodes() const
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	std::vector<std::string> Out;
	for (const FImpl::FCode& Code : Impl->Codes)
	{
		// Includes used and expired codes, so the last element is the newest code whatever its
		// state.
		Out.push_back(Code.Code);
	}
	return Out;
}

bool FCloudTestServer::Approve(const std::string& Code, const std::string& Account, const std::string& DisplayName,
	const FApprovalOptions& Options)
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	FImpl::FCode* Found = Impl->FindCode(Code);
	if (!Found)
	{
		return false;
	}
	// Ages the code first, so one past its lifetime is refused even if no poll has noticed yet.
	// Only a pending code passes, and a second approval returns false.
	Impl->Age(*Found);
	if (Found->State != FImpl::ECodeState::Pending)
	{
		return false;
	}
	Found->State = FImpl::ECodeState::Approved;
	Found->Account = Account;
	Found->Options = Options;
	// Made when new; approving again for the same account shares its save.
	Impl->Accounts[Account].DisplayName = DisplayName;
	return true;
}

bool FCloudTestServer::ExpireCode(const std::string& Code)
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	FImpl::FCode* Found = Impl->FindCode(Code);
	if (!Found)
	{
		return false;
	}
	// Applies to any state. A session already made from the code stays live; ExpireSession ends
	// that.
	Found->State = FImpl::ECodeState::Expired;
	return true;
}

void FCloudTestServer::ExpireSession(const std::string& TokenOrAccount)
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	for (auto& [Token, Session] : Impl->Sessions)
	{
		// One argument serves as token or account name; an account name ends all its live
		// sessions. Logged-out sessions keep their state.
		if ((Token == TokenOrAccount || Session.Account == TokenOrAccount) && Session.State == FImpl::ESessionState::Live)
		{
			Session.State = FImpl::ESessionState::Expired;
		}
	}
}

std::vector<std::string> FCloudTestServer::GetSessionTokens(const std::string& Account) const
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	std::vector<std::string> Out;
	// The map is sorted by token, so the order says nothing about which session is newer.
	for (const auto& [Token, Session] : Impl->Sessions)
	{
		if (Session.Account == Account && Session.State == FImpl::ESessionState::Live)
		{
			Out.push_back(Token);
		}
	}
	return Out;
}

void FCloudTestServer::SetSave(const std::string& Account, std::optional<std::string> SaveData)
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	// Creates the account if needed, with an empty display name until Approve sets one. Passing no
	// value removes the save.
	Impl->Accounts[Account].Save = std::move(SaveData);
}

std::optional<std::string> FCloudTestServer::GetSave(const std::string& Account) const
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	const auto Found = Impl->Accounts.find(Account);
	// An unknown account and one without a save both give no value. Using find keeps this query
	// from creating the account.
	return Found == Impl->Accounts.end() ? std::nullopt : Found->second.Save;
}

int FCloudTestServer::GetPutCount(const std::string& Account) const
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	const auto Found = Impl->Accounts.find(Account);
	return Found == Impl->Accounts.end() ? 0 : Found->second.PutCount;
}

void FCloudTestServer::SetNoSaveForm(ENoSaveForm Form)
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	Impl->NoSaveForm = Form;
}

void FCloudTestServer::SetClockOffset(double Seconds)
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	// Replaces the offset, it does not add to it. From offset 0, a value of 700 puts a fresh 600
	// second code past its end at the next Poll or Approve.
	Impl->ClockOffset = Seconds;
}

void FCloudTestServer::AddFault(ECloudEndpoint Endpoint, const FCloudFault& Fault)
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	// A negative Times means for ever, and 0 is raised to 1. Faults for one endpoint queue up
	// behind each other.
	Impl->Faults[Endpoint].push_back(FImpl::FQueuedFault{Fault, Fault.Times < 0 ? -1 : std::max(Fault.Times, 1)});
}

void FCloudTestServer::ClearFaults()
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	// A request already delayed or hanging keeps its own copy of the fault and runs it to the end.
	Impl->Faults.clear();
}

std::vector<FLoggedRequest> FCloudTestServer::GetLog() const
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	// A copy, so the caller can read it while requests go on; entries still in progress do not
	// update in it.
	return Impl->Log;
}

std::vector<FLoggedRequest> FCloudTestServer::GetLog(ECloudEndpoint Endpoint) const
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	std::vector<FLoggedRequest> Out;
	for (const FLoggedRequest& Entry : Impl->Log)
	{
		// Entries without an endpoint, such as the verify page, unknown paths and refused
		// requests, never match.
		if (Entry.Endpoint == Endpoint)
		{
			Out.push_back(Entry);
		}
	}
	return Out;
}

int FCloudTestServer::GetRequestCount() const
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	// Counts everything logged, including 404s, dropped and refused requests, but not the
	// controls.
	return int(Impl->Log.size());
}
