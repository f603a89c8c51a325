-- After rows were loaded with their own keys: each identity column goes on after the largest key.
DO $$
DECLARE
    t text;
    c text;
    maior integer;
BEGIN
    FOR t, c IN VALUES ('clientes', 'id_codigo'), ('tb_cupom', 'id_cupom'), ('tb_nfe', 'id_nfe'),
                       ('tb_prevenda', 'id_prevenda'), ('tb_prevendaxitem', 'id_item'),
                       ('tb_duplicatas_nfe', 'id_duplicata') LOOP
        EXECUTE format('SELECT COALESCE(max(%I), 0) FROM %I', c, t) INTO maior;
        PERFORM setval(pg_get_serial_sequence(t, c), maior + 1, false);
    END LOOP;
END $$;
