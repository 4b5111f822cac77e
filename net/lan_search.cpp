// The search for games on the local network: candidates from the neighbour table and the
// settings, the probe that reads one game description, and the search over the candidates.
#include "net/lan_search.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "app/dialog_globals.h"
#include "engine/panel_access.h"
#include "engine/services_net.h"
#include "net/netz_msg.h"
#include "net/netz_seats.h"
#include "platform/files.h"
#include "platform/net_info.h"
#include "platform/registry.h"
#include "platform/ticks.h"

namespace hlc {

namespace {

// Blank or comma separated names.
std::vector<std::string> splitNames(const std::string& text) {
    std::vector<std::string> names;
    std::string cur;
    // The appended blank ends the last name, which would otherwise never be stored. Runs of
    // separators yield no empty names.
    for (char c : text + " ") {
        if (c == ' ' || c == ',' || c == '\t') {
            if (!cur.empty()) names.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    return names;
}

const char* limitName(int limit) { return limit == 1 ? "Split Limit" : limit == 2 ? "Pot Limit" : "No Limit"; }

}  // namespace

bool getlancomputers(std::vector<std::string>& list, const std::string& workdir) {
    list.clear();
    const std::string settings = ProgramPath(workdir, "data/settings/registry.txt");
    std::vector<std::string> names;
    // Only the exact value "0" turns the neighbour table off.
    if (ReadRegistryValue("LanNeighbours", settings) != "0") names = NeighbourHosts();
    for (const std::string& n : splitNames(ReadRegistryValue("LanHosts", settings))) names.push_back(n);
    for (const std::string& n : names) {
        // Names from the settings come after the neighbours, so they are the first to be cut when
        // the list is full. Duplicates are kept and count towards the limit.
        if (static_cast<int>(list.size()) >= kMaxLanComputers) break;
        list.push_back(n);
    }
    return true;
}

// An empty result has two meanings: with fault set the message was refused, without it the sender
// simply has no game to join.
std::string LanGameLine(const std::uint8_t* bytes, int count, std::string* fault) {
    auto refuse = [fault](const std::string& why) {
        if (fault) *fault = why;
        return std::string();
    };
    // one read judged as it came: what is missing keeps the fresh header's bytes
    TNetzMsg fresh;
    MakeNetzHeader(fresh, 0, "");
    std::uint8_t image[kNetzMsgSize];
    EncodeNetzMsg(fresh, image);
    std::memcpy(image, bytes, static_cast<std::size_t>(std::min(count, kNetzMsgSize)));
    const TNetzMsg m = DecodeNetzMsg(image);
    if (!m.sound()) return refuse("keine Spielbeschreibung");
    if (m.kind != nkInfoPush || m.sub != kSubUniInfo) return refuse("keine Spielbeschreibung");
    // The slot byte is only looked at once the message is known to be sound and of the right kind.
    if (m.slotBytes[0] != 1) return {};  // no session in set-up: nothing to join
    tPokerRegelStruktur rules;
    const std::string text = m.text.str();
    if (!ParseRuleString(text, rules)) return refuse("Spielregeln fehlerhaft (" + RuleStringFault(text) + ")");
    // The host name comes from the message's sender field and replaces whatever the rule text
    // gave.
    rules.host = m.sender.str();
    // Titles over 20 characters keep 18 and gain two dots, so the title part never exceeds 20.
    std::string line = rules.title.size() > 20 ? rules.title.substr(0, 18) + ".. (" : rules.title + " (";
    // Two humans and one computer with maxPlayers 5 read "3/6 Spieler".
    line += std::to_string(rules.humans + rules.computers) + "/" + std::to_string(rules.maxPlayers + 1) + " Spieler";
    line += ", ";
    line += limitName(rules.limit);
    line += ", ";
    if (THLCApplication* app = panel::app(); app && panel::element(diNetzwerkspiel, elNetzZeit))
        line += app->GetLine(diNetzwerkspiel, elNetzZeit, rules.timeLimit);
    return line + ")";
}

tSimpleConnector::tSimpleConnector(TcpHub& hub) : hub_(hub) {
    // One step of waiting. If the hub belongs to the running application, its main loop does the
    // work; any other hub is polled here, with a pause of 1 ms when nothing happened so that the
    // wait does not spin.
    pass = [this] {
        if (THLCApplication* app = panel::app(); app && &app->sockets == &hub_)
            app->Mainloop(true);
        else if (hub_.poll() == 0)
            SleepMs(1);
    };
}

tSimpleConnector::~tSimpleConnector() {
    if (id_) hub_.discard(id_);
}

void tSimpleConnector::readable(TcpId c) {
    std::uint8_t bytes[kNetzMsgSize] = {};
    const int n = hub_.read(c, bytes, kNetzMsgSize);
    std::string fault;
    description = LanGameLine(bytes, n, &fault);
    if (!fault.empty() && log) log("LAN-Suche: " + fault);
    answered = !description.empty();
    // Set even when the answer was refused, so that probe stops waiting instead of running into
    // its timeout.
    finished = true;
}

std::string tSimpleConnector::probe(const std::string& host, int port, int timeout) {
    answered = finished = false;
    description.clear();
    const std::int32_t start = GetTickCount();
    TcpHandlers h;
    h.onRead = [this](TcpId c) {
        // Only the first read is judged; later data must not overwrite its result.
        if (!finished) readable(c);
    };
    h.onDisconnect = [this](TcpId) { finished = true; };
    h.onError = [this](TcpId, int) { finished = true; };
    if (id_) hub_.discard(id_);
    id_ = hub_.connect(host, port, h);
    if (!id_) return {};
    THLCApplication* app = panel::app();
    // errors while the probe waits close nothing
    const bool dropBefore = app && app->edrop;
    // The earlier value is put back after the wait, not simply false, so a caller that had already
    // set the flag keeps it.
    if (app) app->edrop = true;
    bool failed = false;
    // Exceptions are caught here so that the flag is restored and the connection discarded below
    // in every case. The probe then returns an empty string even if a description had arrived.
    try {
        while (GetTickCount() - start < timeout && !answered && !finished && !(app && app->closing())) pass();
    } catch (const std::exception& e) {
        failed = true;
        if (app) app->pException(e);
    }
    if (app) app->edrop = dropBefore;
    // The handlers hold a pointer to this object, so the connection is dropped as soon as the wait
    // is over.
    hub_.discard(id_);
    id_ = 0;
    return answered && !failed ? description : std::string();
}

// Probes one candidate after another, so silent hosts add up: ten of them at a timeout of 500 ms
// take about five seconds.
bool searchlangames(std::vector<std::string>& descriptions, std::vector<std::string>& hosts,
                    const std::vector<std::string>& candidates, int timeout, int port, TcpHub& hub) {
    tSimpleConnector probe(hub);
    probe.log = [](const std::string& line) { netz1().add_log(line); };
    descriptions.clear();
    for (const std::string& c : candidates) {
        if (c.empty()) continue;
        // Closing the program ends the search with false; what was found so far stays in the
        // lists.
        if (THLCApplication* app = panel::app(); app && app->closing()) return false;
        const std::string d = probe.probe(c, port, timeout);
        if (d.empty()) continue;
        // Description and host are appended together, and only for candidates that gave a game
        // line.
        descriptions.push_back(d);
        hosts.push_back(c);
    }
    return true;
}

}  // namespace hlc
