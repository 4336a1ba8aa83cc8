// Reads a database as another program would: with the cipher's own library and the build's passphrase, and none of
// Kestar's code. Prints the rows of a query, one a line, with its cells between bars.

#include <sqlite3.h>
#include <stdio.h>

#include "DatabasePassphrase.h"

static int print_row(void* unused, int count, char** cells, char** names) {
    (void)unused;
    (void)names;
    for (int i = 0; i < count; ++i) printf("%s%s", i ? "|" : "", cells[i] ? cells[i] : "NULL");
    printf("\n");
    return 0;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s DATABASE QUERY\n", argv[0]);
        return 2;
    }
    sqlite3* database = NULL;
    char* error = NULL;
    int code = sqlite3_open_v2(argv[1], &database, SQLITE_OPEN_READONLY, NULL);
    if (code == SQLITE_OK) code = sqlite3_key(database, KESTAR_DATABASE_PASSPHRASE, 7);
    if (code == SQLITE_OK) code = sqlite3_exec(database, argv[2], print_row, NULL, &error);
    if (code != SQLITE_OK) fprintf(stderr, "%s\n", error ? error : sqlite3_errmsg(database));
    sqlite3_free(error);
    sqlite3_close(database);
    return code == SQLITE_OK ? 0 : 1;
}
