/* Pelvanto.dll: card functions for Windows hosts.
 *
 * All text is zero-terminated Windows-1250. Every function runs on the
 * caller's thread and returns when it is done; all but PisanjeNaKartico show
 * modal windows. Errors reach the host as a structured exception with code
 * PELVANTO_EXCEPTION whose first parameter points to the message text.
 */
#ifndef PELVANTO_H
#define PELVANTO_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The host's open database session, filled from its ODBC connection, whose
 * client encoding is WIN1250 and whose date format reads dates written in the
 * regional short date format. The library runs its statements on that
 * connection, inside the host's transaction: it takes ExternalSVC when UseOCI7
 * is 0 and ExternalLDA otherwise, and never connects, disconnects, commits,
 * rolls back or changes the connection's settings. Committing the card's
 * update is the host's work. */
typedef struct TOracleSession {
    const char *LogonUsername;   /* may be NULL */
    const char *LogonPassword;   /* may be NULL; never logged, shown or stored */
    const char *LogonDatabase;   /* may be NULL */
    int32_t     Connected;       /* non-zero: connected */
    int32_t     UseOCI7;         /* non-zero: the connection is an OCI7 one */
    void       *ExternalSVC;     /* the host's ODBC connection (SQLHDBC), OCI8-style host */
    void       *ExternalLDA;     /* the host's ODBC connection (SQLHDBC), OCI7-style host */
} TOracleSession;

/* Raised with RaiseException(PELVANTO_EXCEPTION, EXCEPTION_NONCONTINUABLE, 1,
 * {(ULONG_PTR)message}); the message stays valid while the exception is
 * dispatched. */
#define PELVANTO_EXCEPTION 0xE0504C56u

/* Floating date: whole days since 30 December 1899, the fraction the time. */
typedef double PelvantoDate;

#ifndef PELVANTO_API
#define PELVANTO_API __stdcall
#endif

/* Result bytes: 1 true, 0 false. */
typedef unsigned char PelvantoBool;

PelvantoBool PELVANTO_API PisanjeNaKartico(TOracleSession *Seja, int32_t StevilkaKartice,
                                           int32_t SteviloZetonov, PelvantoDate VeljaOd,
                                           PelvantoDate VeljaDo, int32_t IdPlovila,
                                           int32_t IdLastnika, const char *ImePriimek,
                                           int32_t Rezerva);
PelvantoBool PELVANTO_API PrijavaZetonov(TOracleSession *Seja, int32_t IdPlovila,
                                         int32_t IdLastnika, int32_t SteviloZetonov,
                                         int32_t Rezerva);
PelvantoBool PELVANTO_API PodaljsanjeKartice(TOracleSession *Seja, int32_t IdPlovila,
                                             int32_t IdLastnika, PelvantoDate VeljaOd,
                                             PelvantoDate VeljaDo, int32_t Rezerva);
void PELVANTO_API StanjeNaKartici(TOracleSession *Seja);

/* Pointer types for hosts that load the library with GetProcAddress. */
typedef PelvantoBool(PELVANTO_API *PisanjeNaKarticoFn)(TOracleSession *, int32_t, int32_t,
                                                      PelvantoDate, PelvantoDate, int32_t,
                                                      int32_t, const char *, int32_t);
typedef PelvantoBool(PELVANTO_API *PrijavaZetonovFn)(TOracleSession *, int32_t, int32_t,
                                                    int32_t, int32_t);
typedef PelvantoBool(PELVANTO_API *PodaljsanjeKarticeFn)(TOracleSession *, int32_t, int32_t,
                                                        PelvantoDate, PelvantoDate, int32_t);
typedef void(PELVANTO_API *StanjeNaKarticiFn)(TOracleSession *);

#ifdef __cplusplus
}
#endif

#endif /* PELVANTO_H */
