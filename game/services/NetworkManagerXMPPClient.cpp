#include "game/services/NetworkManagerXMPPClient.h"

#include "game/services/StropheLibrary.h"

#include <SDL.h>

#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <chrono>

// How long one turn of the library's loop may wait for the network before the queue is looked at.
static const unsigned long kLoopMilliseconds = 50;
static const unsigned kFirstRetryMilliseconds = 1000;
static const unsigned kLongestRetryMilliseconds = 60000;

// The library's callbacks for sockets and certificates carry no context; each client's thread
// serves only that client.
static thread_local XmppClient *tCurrentClient = nullptr;
static thread_local std::string tCertificateProblem;

// The library's own log, warnings and errors only: it never shows a password, but its debug level
// shows every stanza.
static void LogFromLibrary(void *, xmpp_log_level_t level, const char *area, const char *message)
{
	if (level >= XMPP_LEVEL_WARN) {
		SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "XMPP %s: %s", area, message);
	}
}

XmppClient::XmppClient(WakeFunction wake, void *context)
	: wake(wake), wakeContext(context)
{
}

XmppClient::~XmppClient()
{
	Stop();
	if (libraryStarted) {
		Strophe()->shutdown();
	}
}

bool XmppClient::Start(const XmppAccount &value)
{
	Stop();
	account = value;
	stopping = false;
	everSignedIn = false;
	thread = std::thread(&XmppClient::Run, this);
	return thread.joinable();
}

void XmppClient::Stop()
{
	if (!thread.joinable()) {
		return;
	}
	stopping = true;
	changed.notify_all();
	thread.join();
	signedIn = false;
	// Nothing of the closed session is left to tell.
	std::lock_guard<std::mutex> lock(mutex);
	outgoing.clear();
	events.clear();
}

void XmppClient::Send(const std::string &stanza)
{
	std::lock_guard<std::mutex> lock(mutex);
	outgoing.push_back(stanza);
}

void XmppClient::TakeEvents(std::deque<XmppClientEvent> &into)
{
	std::lock_guard<std::mutex> lock(mutex);
	while (!events.empty()) {
		into.push_back(std::move(events.front()));
		events.pop_front();
	}
}

void XmppClient::DropConnection()
{
	int fd = socket.load();
	if (fd >= 0) {
		shutdown(fd, SHUT_RDWR);
	}
}

void XmppClient::Post(XmppClientEvent event)
{
	{
		std::lock_guard<std::mutex> lock(mutex);
		events.push_back(std::move(event));
	}
	if (wake) {
		wake(wakeContext);
	}
}

void XmppClient::Pause(unsigned ms)
{
	std::unique_lock<std::mutex> lock(mutex);
	changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping.load(); });
}

void XmppClient::Run()
{
	// A write to a connection the other end has closed must fail, not end the program.
	sigset_t pipe;
	sigemptyset(&pipe);
	sigaddset(&pipe, SIGPIPE);
	pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
	tCurrentClient = this;
	if (!Strophe()) {
		XmppClientEvent event;
		event.kind = XmppClientEvent::Failed;
		event.text = std::string("the network library can't be opened (") + LibraryProblem() + ")";
		Post(event);
		return;
	}
	// Counted by the library: its TLS is set up once while any client has started it.
	if (!libraryStarted) {
		Strophe()->initialize();
		libraryStarted = true;
	}
	xmpp_log_t log = { LogFromLibrary, nullptr };
	xmpp_ctx_t *ctx = Strophe()->ctx_new(nullptr, &log);
	if (!ctx) {
		XmppClientEvent event;
		event.kind = XmppClientEvent::Failed;
		event.text = "out of memory";
		Post(event);
		return;
	}
	unsigned retry = kFirstRetryMilliseconds;
	while (!stopping) {
		RunSession(ctx);
		if (stopping) {
			break;
		}
		// A first sign-in tells why it failed; an account that has signed in before keeps trying
		// while its server cannot be reached (the network may come back), not when it refused.
		if (!everSignedIn && (!account.keepTrying || refused)) {
			XmppClientEvent event;
			event.kind = XmppClientEvent::Failed;
			event.text = failure;
			Post(event);
			break;
		}
		if (sessionState == 1) {
			// The session had been up: the next failure waits the shortest time again.
			retry = kFirstRetryMilliseconds;
		}
		Pause(retry);
		retry = retry * 2 > kLongestRetryMilliseconds ? kLongestRetryMilliseconds : retry * 2;
	}
	Strophe()->ctx_free(ctx);
	tCurrentClient = nullptr;
}

void XmppClient::RunSession(xmpp_ctx_t *ctx)
{
	xmpp_conn_t *conn = Strophe()->conn_new(ctx);
	if (!conn) {
		failure = "out of memory";
		sessionState = 2;
		return;
	}
	// Without stream management the library never resends on its own; a game message is whole
	// or absent, and a repeated one is dropped as an older turn.
	Strophe()->conn_set_flags(conn, XMPP_CONN_FLAG_MANDATORY_TLS | XMPP_CONN_FLAG_DISABLE_SM);
	Strophe()->conn_set_jid(conn, (account.address + "/sumlet").c_str());
	Strophe()->conn_set_pass(conn, account.password.c_str());
	if (!account.trustedCertificate.empty()) {
		Strophe()->conn_set_cafile(conn, account.trustedCertificate.c_str());
	}
	Strophe()->conn_set_certfail_handler(conn, OnCertificateFailure);
	Strophe()->conn_set_sockopt_callback(conn, OnSocket);
	Strophe()->handler_add(conn, OnMessage, nullptr, "message", nullptr, this);

	sessionState = 0;
	failure = "the server could not be reached";
	refused = false;
	tCertificateProblem.clear();
	if (Strophe()->connect_client(conn, account.host.empty() ? nullptr : account.host.c_str(), account.port,
			OnConnection, this) != XMPP_EOK) {
		Strophe()->conn_release(conn);
		sessionState = 2;
		return;
	}
	while (!stopping && sessionState != 2) {
		Strophe()->run_once(ctx, kLoopMilliseconds);
		SendQueued(conn);
	}
	if (sessionState != 2) {
		// Stopping: what was queued still goes, then the goodbye, within a bound.
		SendQueued(conn);
		Strophe()->disconnect(conn);
		for (int i = 0; i < 40 && sessionState != 2; ++i) {
			Strophe()->run_once(ctx, kLoopMilliseconds);
		}
	}
	socket = -1;
	Strophe()->conn_release(conn);
}

void XmppClient::SendQueued(xmpp_conn_t *conn)
{
	if (sessionState != 1) {
		return;
	}
	std::deque<std::string> sending;
	{
		std::lock_guard<std::mutex> lock(mutex);
		sending.swap(outgoing);
	}
	for (const std::string &stanza : sending) {
		Strophe()->send_raw(conn, stanza.data(), stanza.size());
	}
}

void XmppClient::OnConnection(xmpp_conn_t *conn, xmpp_conn_event_t status, int error,
	xmpp_stream_error_t *streamError, void *userdata)
{
	XmppClient *client = static_cast<XmppClient *>(userdata);
	if (status == XMPP_CONN_CONNECT) {
		client->sessionState = 1;
		client->everSignedIn = true;
		client->signedIn = true;
		// Available: the server now hands over what it kept while this account was away.
		Strophe()->send_raw_string(conn, "<presence/>");
		XmppClientEvent event;
		event.kind = XmppClientEvent::SignedIn;
		client->Post(event);
		return;
	}
	if (status == XMPP_CONN_RAW_CONNECT) {
		return;
	}
	bool wasUp = client->sessionState == 1;
	client->sessionState = 2;
	client->signedIn = false;
	if (wasUp) {
		// A session that was up and is lost is no refusal.
	} else if (!tCertificateProblem.empty()) {
		client->failure = "the server's certificate is not trusted (" + tCertificateProblem + ")";
		client->refused = true;
	} else if (streamError) {
		client->failure = streamError->text ? streamError->text : "the server closed the connection";
	} else if (Strophe()->conn_is_secured(conn) || error == 0) {
		// Past the encryption, a refused sign-in is what ends a session before it starts.
		client->failure = "the address or password was not accepted";
		client->refused = true;
	}
	if (wasUp && !client->stopping) {
		XmppClientEvent event;
		event.kind = XmppClientEvent::Disconnected;
		client->Post(event);
	}
}

int XmppClient::OnMessage(xmpp_conn_t *, xmpp_stanza_t *stanza, void *userdata)
{
	XmppClient *client = static_cast<XmppClient *>(userdata);
	const char *type = Strophe()->stanza_get_type(stanza);
	if (type && SDL_strcmp(type, "error") == 0) {
		return 1;
	}
	XmppClientEvent event;
	event.kind = XmppClientEvent::Message;
	event.from = BareAddress(Strophe()->stanza_get_from(stanza));
	event.result = ParseGameStanza(stanza, event.message);
	client->Post(std::move(event));
	return 1;
}

int XmppClient::OnSocket(xmpp_conn_t *conn, void *sock)
{
	if (tCurrentClient) {
		tCurrentClient->socket = *static_cast<int *>(sock);
	}
	// Keep-alive probes notice a connection that died without a word.
	return Strophe()->sockopt_cb_keepalive(conn, sock);
}

int XmppClient::OnCertificateFailure(const xmpp_tlscert_t *, const char *errormsg)
{
	tCertificateProblem = errormsg ? errormsg : "unknown reason";
	return 0;
}
