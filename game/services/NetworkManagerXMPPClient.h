#pragma once

#include "game/services/NetworkManagerXMPPMessage.h"

#include <strophe.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

// What one sign-in needs. The password is kept only in memory, for the reconnections.
struct XmppAccount
{
	std::string address;  // bare address, "name@server"
	std::string password;
	std::string host;     // server to connect to; empty: found from the address's domain
	unsigned short port = 0; // 0: the standard port, or what the domain's records say
	std::string trustedCertificate; // test-only: a PEM file trusted as well as the system's
	bool keepTrying = false; // signed in before: an unreachable server is retried, not failed
};

// What the connection thread has to tell; the main thread takes them with TakeEvents.
struct XmppClientEvent
{
	enum Kind
	{
		SignedIn,     // the session is up; queued messages are on their way
		Disconnected, // lost; a reconnection follows after a delay
		Failed,       // a sign-in failed (text says why); no retry
		Message       // a message; result says whether it is a game message
	};
	Kind kind = SignedIn;
	std::string from;    // Message: the sender's bare address as the server stamped it
	std::string text;    // Failed: why
	int result = GAME_STANZA_OK; // Message: the ParseGameStanza result
	GameMessage message; // Message, when result is GAME_STANZA_OK
};

// One XMPP session on a thread of its own: TLS with the certificate verified, SASL SCRAM through
// the library, a presence so that the server delivers what it kept while offline, and
// reconnection with a doubling delay (1 s up to 60 s) once a session has been up. Every public
// operation may be called from any thread; wake is called on the connection thread whenever an
// event has been queued, so that the owner can fetch it from its own thread.
class XmppClient
{
public:
	typedef void (*WakeFunction)(void *context);

	XmppClient(WakeFunction wake, void *context);
	~XmppClient();
	XmppClient(const XmppClient &) = delete;
	XmppClient &operator=(const XmppClient &) = delete;

	// Starts signing in (stopping any session first). False when the thread cannot start.
	bool Start(const XmppAccount &account);
	// Closes the session and joins the thread. Queued messages go out first while the session is
	// up; otherwise they are dropped, and so are the events not yet taken.
	void Stop();

	// Queues one stanza (XML text) to go out once the session is up.
	void Send(const std::string &stanza);
	// Moves every queued event into events (appended).
	void TakeEvents(std::deque<XmppClientEvent> &events);

	// Cuts the network connection under the session, as a failing network would (tests).
	void DropConnection();

	bool IsSignedIn() const { return signedIn.load(); }

private:
	void Run();
	void Post(XmppClientEvent event);
	// One connection attempt and its session; returns when it ended.
	void RunSession(xmpp_ctx_t *ctx);
	// Hands the queued stanzas to the library while the session is up.
	void SendQueued(xmpp_conn_t *conn);
	// Waits up to ms milliseconds, less when stopping.
	void Pause(unsigned ms);

	static void OnConnection(xmpp_conn_t *conn, xmpp_conn_event_t status, int error,
		xmpp_stream_error_t *streamError, void *userdata);
	static int OnMessage(xmpp_conn_t *conn, xmpp_stanza_t *stanza, void *userdata);
	static int OnSocket(xmpp_conn_t *conn, void *sock);
	static int OnCertificateFailure(const xmpp_tlscert_t *cert, const char *errormsg);

	WakeFunction wake;
	void *wakeContext;

	XmppAccount account; // read by the thread; written only while it is not running
	std::thread thread;
	std::atomic<bool> stopping{ false };
	std::atomic<bool> signedIn{ false };
	std::atomic<int> socket{ -1 };
	bool everSignedIn = false; // thread only
	int sessionState = 0;      // thread only: 0 connecting, 1 up, 2 ended
	std::string failure;       // thread only
	bool refused = false;      // thread only: the server refused the certificate or the sign-in
	// The library was opened and started by a session (thread only while one runs).
	bool libraryStarted = false;

	std::mutex mutex;
	std::condition_variable changed;
	std::deque<std::string> outgoing;
	std::deque<XmppClientEvent> events;
};
