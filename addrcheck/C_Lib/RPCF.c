void RPCF(WORD W, BIT B) { (void)W; (void)B; }
